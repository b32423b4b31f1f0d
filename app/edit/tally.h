#pragma once

#include <cstdint>

#include "app/shell/dialogs/progress.h"

namespace lumarok {

// Counts the work of an edit for its progress box.
class Tally {
 public:
  // Thrown by Add, and only where cancelling is allowed.
  struct Cancelled {};

  Tally(Shell& shell, const QString& caption, int64_t total,
        ProgressBox::Cancel cancel = ProgressBox::Cancel::No)
      : box_(shell, caption, cancel), total_(total) {}

  void Add(int64_t work = 1) {
    done_ += work;
    if (!box_.ProgressUpdate(done_, total_)) throw Cancelled();
  }

  // Cheaper, for loops over events.
  void AddEvent() {
    if (++done_ % kEventsPerUpdate == 0) Add(0);
  }

 private:
  static constexpr int kEventsPerUpdate = 256;

  ProgressBox box_;
  const int64_t total_;
  int64_t done_ = 0;
};

}  // namespace lumarok
