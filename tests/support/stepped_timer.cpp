/*
 * Keeps a clock that moves only on request. Advance goes from one due time to the next, running
 * planned actions and the periodic callback in order of time.
 */
#include "tests/support/stepped_timer.h"

#include <algorithm>
#include <utility>

namespace test {

void SteppedTimer::Advance(std::chrono::nanoseconds duration) {
  constexpr auto kNever = platform::TimePoint::max();
  const platform::TimePoint end = now_ + duration;
  while (true) {
    const platform::TimePoint action = planned_.empty() ? kNever : planned_.begin()->first;
    const platform::TimePoint call = IsRunning() ? next_call_ : kNever;
    // max keeps the clock from going back when an action or callback has moved it on itself.
    now_ = std::max(now_, std::min({action, call, end}));
    if (std::min(action, call) > end) return;

    if (action <= call) {
      // Taken out before it runs, so that it may plan others or advance the time.
      planned_.extract(planned_.begin()).mapped()();
    } else {
      // Set first, because the callback may sleep and so enter Advance again.
      next_call_ += period_;
      callback_();
    }
  }
}

void SteppedTimer::Stall(std::chrono::nanoseconds duration) {
  now_ += duration;
  while (IsRunning() && next_call_ <= now_) next_call_ += period_;
}

void SteppedTimer::After(std::chrono::nanoseconds delay, std::function<void()> action) {
  planned_.emplace(now_ + delay, std::move(action));
}

bool SteppedTimer::Start(std::chrono::milliseconds period, std::function<void()> callback) {
  if (refuses_to_start) return false;
  period_ = period;
  next_call_ = now_ + period;
  callback_ = std::move(callback);
  return true;
}

}  // namespace test
