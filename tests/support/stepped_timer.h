#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include "platform/timer.h"

namespace test {

// A timer whose time moves only when it is told to, or when the engine sleeps on it. The callback
// runs on the thread that moves it.
class SteppedTimer final : public platform::Timer {
 public:
  // Moves the time on, and runs the callback and the planned actions as it passes them.
  void Advance(std::chrono::nanoseconds duration);
  // Moves it on as if the timer's thread had not been given the processor.
  void Stall(std::chrono::nanoseconds duration);
  // For things that have to happen while the engine waits, such as a master's Start.
  void After(std::chrono::nanoseconds delay, std::function<void()> action);

  bool IsRunning() const { return callback_ != nullptr; }
  std::chrono::milliseconds Period() const { return period_; }

  std::optional<Capabilities> GetCapabilities() const override { return capabilities; }
  bool Start(std::chrono::milliseconds period, std::function<void()> callback) override;
  void Stop() override { callback_ = nullptr; }
  platform::TimePoint Now() const override { return now_; }
  void Sleep(std::chrono::microseconds duration) override { Advance(duration); }

  std::optional<Capabilities> capabilities =
      Capabilities{std::chrono::milliseconds(1), std::chrono::milliseconds(1000)};
  bool refuses_to_start = false;

 private:
  platform::TimePoint now_;
  platform::TimePoint next_call_;
  std::chrono::milliseconds period_{};
  std::function<void()> callback_;
  std::multimap<platform::TimePoint, std::function<void()>> planned_;
};

}  // namespace test
