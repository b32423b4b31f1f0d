#pragma once

#include "app/shell/shell.h"

namespace lumarok {

enum IniFilesControl : int {
  kDeleteOptionButton = 288,
  kOptionField = 702,
  kSetOptionButton = 716,
  kProgramIniRadio = 900,
  kEngineIniRadio,
  kOptionValueField = 1552,
  kOptionList = 5776,
};

// Its dialog edits the main sections of the settings files, for the next run.
void AddIniFilesCommand(Shell& shell);

}  // namespace lumarok
