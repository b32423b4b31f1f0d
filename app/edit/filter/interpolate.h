#pragma once

namespace lumarok {

class Editor;

// Edit Interpolate: search and replace for events, which maps ranges of values onto others.
void AddInterpolateCommand(Editor& editor);

}  // namespace lumarok
