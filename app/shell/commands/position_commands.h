#pragma once

#include <cstdint>

#include "app/shell/shell.h"

namespace lumarok {

// Sets From and Thru, and tells the views.
void SetMarkedRange(Shell& shell, uint32_t from, uint32_t thru);

// The Mark menu: From, Thru and the selection.
void AddMarkCommands(Shell& shell);
// The GoTo menu, except its searches.
void AddGotoCommands(Shell& shell);

}  // namespace lumarok
