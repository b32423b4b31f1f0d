#pragma once

#include <chrono>

#include "platform/wait_until.h"

namespace test {

// It only ends a test that has failed anyway, so it is long enough for a machine under any load.
inline constexpr std::chrono::seconds kPatience(60);

// Waits for real threads and processes.
template <typename Condition>
bool Eventually(Condition condition) {
  return platform::WaitUntil(kPatience, condition);
}

}  // namespace test
