#pragma once

#include "app/shell/shell.h"

namespace lumarok {

class Printing;

// The row of View > New > Staff, which opens a further view each time.
void AddStaffViewCommand(Shell& shell, Printing& printing);

}  // namespace lumarok
