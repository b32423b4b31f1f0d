#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// The Mark menu: From, Thru and the selection.
void AddMarkCommands(Shell& shell);
// The GoTo menu, except its searches.
void AddGotoCommands(Shell& shell);

}  // namespace lumarok
