#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

using TimePoint = std::chrono::steady_clock::time_point;

// The engine's only source of time. Tests put a hand-stepped one in its place.
class Timer {
 public:
  struct Capabilities {
    std::chrono::milliseconds min_period;
    std::chrono::milliseconds max_period;
  };

  virtual ~Timer() = default;

  // Nothing when there is no timer to be had.
  virtual std::optional<Capabilities> GetCapabilities() const = 0;

  // Calls `callback` on the timer's thread at Now() + period, + 2 * period and so on. After a late
  // call the missed ones are not made up for: the callback catches up by looking at Now().
  virtual bool Start(std::chrono::milliseconds period, std::function<void()> callback) = 0;

  // Returns once the callback has run for the last time.
  virtual void Stop() = 0;

  virtual TimePoint Now() const = 0;

  // How the client's thread waits while the timer goes on.
  virtual void Sleep(std::chrono::microseconds duration) = 0;
};

// A thread on absolute deadlines of the monotonic clock, with real-time priority when granted.
std::unique_ptr<Timer> MakeSystemTimer();

}  // namespace platform
