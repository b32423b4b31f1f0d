/*
 * Calls a function periodically on a thread of its own, which waits on a condition variable so
 * that Stop can cut the wait short. Start launches the thread with its first deadline; Stop raises
 * a flag, wakes the thread and joins it, and so must not be called from the callback.
 */
#include "platform/timer.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/thread_priority.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

constexpr Timer::Capabilities kCapabilities = {milliseconds(1), milliseconds(1000)};

class SystemTimer final : public Timer {
 public:
  ~SystemTimer() override { Stop(); }

  std::optional<Capabilities> GetCapabilities() const override { return kCapabilities; }

  bool Start(milliseconds period, std::function<void()> callback) override try {
    if (period < kCapabilities.min_period) return false;
    // Assigning to a std::thread that is still joinable would end the program.
    Stop();
    stopping_ = false;
    thread_ = std::thread(&SystemTimer::Run, this, Now() + period, period, std::move(callback));
    return true;
  } catch (const std::system_error&) {
    return false;
  }

  void Stop() override {
    if (!thread_.joinable()) return;
    {
      const std::lock_guard lock(mutex_);
      // Set under the mutex, or the wake-up could fall between the thread's look at the flag and
      // its wait, and be lost.
      stopping_ = true;
    }
    stop_requested_.notify_one();
    thread_.join();
  }

  TimePoint Now() const override { return std::chrono::steady_clock::now(); }

  void Sleep(std::chrono::microseconds duration) override { std::this_thread::sleep_for(duration); }

 private:
  void Run(TimePoint deadline, milliseconds period, const std::function<void()>& callback) {
    MakeThisThreadRealTime("qezseq timer");
    while (WaitUntil(deadline)) {
      callback();
      // Moves on by whole periods to the first deadline still ahead, so the beat does not drift.
      // With a period of 10 ms, a deadline of 100 and the time now 125, it adds (2 + 1) * 10 and
      // gets 130.
      deadline += ((Now() - deadline) / period + 1) * period;
    }
  }

  // False when the timer is stopped first.
  bool WaitUntil(TimePoint deadline) {
    std::unique_lock lock(mutex_);
    return !stop_requested_.wait_until(lock, deadline, [this] { return stopping_; });
  }

  std::mutex mutex_;
  std::condition_variable stop_requested_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<Timer> MakeSystemTimer() {
  return std::make_unique<SystemTimer>();
}

}  // namespace platform
