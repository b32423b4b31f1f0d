#pragma once

#include <chrono>

#include "platform/wait_until.h"

namespace test {

// Waits for real threads and processes. The deadline only ends a test that has failed anyway, so it
// is long enough for a machine under any load.
template <typename Condition>
bool Eventually(Condition condition) {
  return platform::WaitUntil(std::chrono::seconds(60), condition);
}

}  // namespace test
