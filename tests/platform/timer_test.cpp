/*
 * Runs the real timer and checks the earliest times of its calls, and that stopping waits for a
 * running callback.
 */
#include "platform/timer.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/peers/eventually.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(SystemTimer, NeverCallsEarlyAndDoesNotMakeUpForMissedCalls) {
  const auto timer = MakeSystemTimer();
  std::vector<TimePoint> calls;
  std::atomic<size_t> count = 0;
  const TimePoint start = timer->Now();
  ASSERT_TRUE(timer->Start(2ms, [&] {
    // Only the callback touches the list until Stop has returned, so it needs no lock.
    calls.push_back(timer->Now());
    if (++count == 1) timer->Sleep(20ms);
  }));
  ASSERT_TRUE(test::Eventually([&] { return count >= 10; }));
  timer->Stop();

  EXPECT_GE(calls[0] - start, 2ms);
  // The first call ends at 22 ms at the earliest. Later calls keep the full period from there, so
  // call 1 comes no sooner than 24 ms.
  for (int i = 1; i < 10; ++i) EXPECT_GE(calls[i] - start, 22ms + i * 2ms) << i;
}

TEST(SystemTimer, StopWaitsForTheCallbackAndTheTimerStartsAgain) {
  const auto timer = MakeSystemTimer();
  for (int round = 0; round < 2; ++round) {
    std::atomic<int> begun = 0;
    std::atomic<int> ended = 0;
    ASSERT_TRUE(timer->Start(1ms, [&] {
      ++begun;
      timer->Sleep(10ms);
      ++ended;
    }));
    ASSERT_TRUE(test::Eventually([&] { return begun > 0; }));
    timer->Stop();
    EXPECT_EQ(begun, ended);
  }
}

}  // namespace
}  // namespace platform
