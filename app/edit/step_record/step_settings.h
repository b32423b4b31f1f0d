#pragma once

#include <array>
#include <cstdint>

#include "app/edit/step_record/rhythm_pattern.h"

namespace lumarok {

struct StepValue {
  const char* step_label;
  const char* duration_label;
  int per_whole_note;
};

inline constexpr std::array<StepValue, 10> kStepValues = {{
    {"&Whole", "Whole", 1},
    {"&Half", "Half", 2},
    {"&Quarter", "Quarter", 4},
    {"&4: Triplet Quarter", "Triplet Quarter", 6},
    {"&Eighth", "Eighth", 8},
    {"&8: Triplet Eighth", "Triplet Eighth", 12},
    {"&Sixteenth", "Sixteenth", 16},
    {"&6: Triplet Sixteenth", "Triplet Sixteenth", 24},
    {"&Thirty-second", "Thirty-second", 32},
    {"&3: Triplet Thirty-second", "Triplet Thirty-second", 48},
}};

// A choice is an index into kStepValues, or one of the two that follow those.
inline constexpr int kQuarterChoice = 2;
inline constexpr int kOtherChoice = kStepValues.size();
inline constexpr int kFollowStepChoice = kOtherChoice + 1;  // For the duration only.

// What the user has chosen for step recording. It lasts as long as the program runs.
struct StepSettings {
  // In ticks.
  int StepSize(int ppq) const;
  int Duration(int ppq) const;

  bool CanBeDotted() const { return step != kOtherChoice && duration != kOtherChoice; }

  int step = kQuarterChoice;
  int duration = kFollowStepChoice;
  bool dotted = false;
  bool auto_advance = true;
  int other_step_size = 120;
  int other_duration = 119;
  RhythmPattern pattern;
};

}  // namespace lumarok
