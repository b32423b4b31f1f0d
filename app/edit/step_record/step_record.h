#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// The row of Step Record, which enters notes into the current track one chord at a time.
void AddStepRecordCommand(Shell& shell);

}  // namespace lumarok
