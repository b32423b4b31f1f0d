#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// The F6 keys, each of which brings up one view and closes those that would cover it.
void AddDosViewCommands(Shell& shell);

}  // namespace lumarok
