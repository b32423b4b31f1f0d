#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include <qezseq.h>

namespace qez {

// The nearest value that `T` can hold.
template <typename T>
constexpr T Saturate(int64_t value) {
  return static_cast<T>(
      std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The nearest time that an event can have.
constexpr uint32_t SaturateTime(int64_t ticks) {
  return static_cast<uint32_t>(std::clamp<int64_t>(ticks, 0, kMaxTime));
}

constexpr int64_t RescaleTicks(int64_t ticks, uint16_t from_ppq, uint16_t to_ppq) {
  return ticks * to_ppq / from_ppq;
}

constexpr bool IsValidPpq(int ppq) {
  return ppq > 0 && ppq <= kMaxPpq && ppq % kClocksPerQuarter == 0;
}

}  // namespace qez
