#pragma once

#include <chrono>
#include <thread>

namespace platform {

// Waits for a real-time thread, which must not be burdened with waking anyone. False when the
// condition has not come true within `patience`.
template <typename Condition>
bool WaitUntil(std::chrono::milliseconds patience, Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace platform
