#pragma once

#include "app/shell/shell.h"

namespace lumarok {

enum AboutControl : int {
  kAboutFrame = 121,
  kEngineVersionText = 723,
  kProductText,
  kCopyrightNotice,
  kAboutPicture = 5776,
  kAboutIcon = 32521,
};

// The row of the About command.
void AddAboutCommand(Shell& shell);

}  // namespace lumarok
