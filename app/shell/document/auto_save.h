#pragma once

#include <chrono>
#include <cstdint>

#include "app/shell/shell.h"

namespace lumarok {

enum AutoSaveControl : int { kAutoSaveMinutesField = 1020, kAutoSaveChangesField };

// Writes a changed song to AUTOSAVE.WRK in the program's directory after so many minutes or
// changes. It adds the row of its Settings command.
class AutoSave {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AutoSave(Shell& shell);

  void Check(Clock::time_point now);

 private:
  // Each also takes the point, when it has been reached, as the one to count from.
  bool MinutesHavePassed(Clock::time_point now);
  bool ChangesHaveAddedUp();
  void RunDialog();

  Shell& shell_;
  Clock::time_point last_auto_save_time_ = Clock::now();
  uint32_t last_auto_save_change_ = 0;
};

}  // namespace lumarok
