#pragma once

#include <cstdint>

namespace platform {

inline constexpr uint8_t kFirstStatus = 0x80;
inline constexpr uint8_t kSysxStart = 0xF0;
inline constexpr uint8_t kMtcQuarterFrame = 0xF1;
inline constexpr uint8_t kSongPosition = 0xF2;
inline constexpr uint8_t kSongSelect = 0xF3;
inline constexpr uint8_t kSysxEnd = 0xF7;
inline constexpr uint8_t kFirstRealTime = 0xF8;

// The high half of a channel message's status byte; the low half is the channel.
enum class ChannelCommand : uint8_t {
  NoteOff = 0x80,
  NoteOn = 0x90,
  KeyPressure = 0xA0,
  Controller = 0xB0,
  Program = 0xC0,
  ChannelPressure = 0xD0,
  PitchWheel = 0xE0,
};
inline constexpr uint8_t kChannelMask = 0x0F;

constexpr ChannelCommand ChannelCommandOf(uint8_t status) {
  return static_cast<ChannelCommand>(status & ~kChannelMask);
}

// Whether bytes that begin with `first` are a sysx message or a piece of one.
constexpr bool IsSysxPiece(uint8_t first) {
  return first < kFirstStatus || first == kSysxStart || first == kSysxEnd;
}

}  // namespace platform
