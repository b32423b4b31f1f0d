#pragma once

#include "app/shell/shell.h"

namespace lumarok {

enum TimeSettingsControl : int {
  kFirstClockRadio = 900,
  kFirstTimebaseRadio = 900,
  kShowSmpteCheck = 4880,
  kFirstFrameRateRadio = 4896,
  kSmpteOffsetField = 4912,
};

// Clock, Timebase and Time Format.
void AddTimeSettings(Shell& shell);

}  // namespace lumarok
