#pragma once

#include <cstdint>

#include "app/edit/field_command.h"

// The commands that change the events between From and Thru. Each has a file of its own.
namespace lumarok {

enum TransformControl : int {
  kWhatCombo = 102,
  kBeginField = 103,
  kEndField = 104,
  kTempoMapRadio = 901,
  kEventTimesRadio = 902,
  kFormatButton = 903,
  kResolutionCombo = 1306,
  kPercentControl = 1308,
  kStartTimesCheck = 1309,
  kDurationsCheck = 1310,
  kAmountField = 1552,
  kMeasuresRadio = 1553,
  kTicksRadio = 1554,
  kDiatonicCheck = 1809,
  kFillChannelField = 4117,
  kNewThruField = 32535,
};

inline constexpr int kHundredPercent = 100;

// a * b / c, truncated toward zero.
constexpr int64_t LongMulDiv(int64_t a, int64_t b, int64_t c) {
  return a * b / c;
}

// The same with halves rounded up, for values that are not negative.
constexpr int64_t RoundedMulDiv(int64_t a, int64_t b, int64_t c) {
  return (a * b + c / 2) / c;
}

FieldCommand EditQuantize();
FieldCommand EditSlide();
FieldCommand EditTranspose();
FieldCommand EditLength();
FieldCommand EditRetrograde();
FieldCommand EditControlFill();
FieldCommand EditVelocityScale();
FieldCommand EditFitToTime();
FieldCommand EditFitImprov();

}  // namespace lumarok
