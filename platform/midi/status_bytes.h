#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint8_t kFirstStatus = 0x80;
inline constexpr uint8_t kSysxStart = 0xF0;
inline constexpr uint8_t kSysxEnd = 0xF7;
inline constexpr uint8_t kFirstRealTime = 0xF8;

// Whether bytes that begin with `first` are a sysx message or a piece of one.
constexpr bool IsSysxPiece(uint8_t first) {
  return first < kFirstStatus || first == kSysxStart || first == kSysxEnd;
}

}  // namespace platform
