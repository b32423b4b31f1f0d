#pragma once

namespace lumarok {

// Gives the program's directory those of the built-in default files that it lacks. One that cannot
// be written is simply missing, which every reader allows for.
void CopyMissingDefaults();

}  // namespace lumarok
