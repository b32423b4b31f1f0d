#pragma once

#include "app/shell/shell.h"

namespace lumarok {

class StepTake;
struct StepSettings;

enum StepRecordControl : int {
  kFirstStepRadio = 257,
  kOtherStepRadio = 267,
  kOtherStepButton,
  kOtherStepText,
  kFirstDurationRadio = 271,
  kOtherDurationRadio = 281,
  kFollowStepRadio,
  kOtherDurationButton,
  kOtherDurationText,
  kDottedCheck,
  kAutoAdvanceCheck,
  kPatternField,
  kDeleteStepButton,
  kAdvanceButton,
  kStepTimeField = 291,
  kStepScrollBar,
};

// "Step Record". It tells the engine at which time and how long to record, starting at Now, and Now
// follows the step time. True for Keep.
bool RunStepRecordDialog(Shell& shell, StepSettings& settings, StepTake& take);

}  // namespace lumarok
