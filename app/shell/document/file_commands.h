#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// New, Open, Save, Save As, Merge and Extract, and Send where there is a mail program.
void AddFileCommands(Shell& shell);

}  // namespace lumarok
