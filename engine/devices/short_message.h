#pragma once

#include <algorithm>
#include <cstdint>

#include <qezseq.h>

namespace qez {

enum SystemStatus : uint8_t {
  kQuarterFrameStatus = 0xF1,
  kSongPositionStatus = 0xF2,
  kTuneRequestStatus = 0xF6,
  kClockStatus = 0xF8,
  kStartStatus = 0xFA,
  kContinueStatus = 0xFB,
  kStopStatus = 0xFC,
};

inline constexpr int kKeysPerChannel = kMaxDataByte + 1;
inline constexpr int kDataByteBits = 7;

// These may come between any two bytes of another message.
constexpr bool IsRealTimeStatus(uint8_t byte) {
  return byte >= kClockStatus;
}

// Whether the byte after F0 addresses every maker's devices, as time code does.
constexpr bool IsUniversalSysxId(uint8_t id) {
  return id == 0x7E || id == 0x7F;
}

// A message on the wire other than sysx. Its status tells how many of the data bytes count.
struct ShortMessage {
  uint8_t status = 0;
  uint8_t data1 = 0;
  uint8_t data2 = 0;

  // Masks the channel and the data, so that a bad value cannot turn into another message.
  static constexpr ShortMessage Make(EventKind kind, int channel, int data1, int data2 = 0) {
    return {StatusByte(kind, channel), static_cast<uint8_t>(data1 & kMaxDataByte),
            static_cast<uint8_t>(data2 & kMaxDataByte)};
  }

  constexpr EventKind Kind() const { return EventKind(status & 0xF0); }
  constexpr uint8_t Channel() const { return status & 0x0F; }
  constexpr bool IsNoteOn() const { return Kind() == EventKind::Note && data2 != 0; }
  constexpr bool IsNoteOff() const {
    return Kind() == EventKind::NoteOff || (Kind() == EventKind::Note && data2 == 0);
  }
  // The place of its note in a table of all channels and keys.
  constexpr size_t NoteIndex() const { return Channel() * kKeysPerChannel + data1; }

  // With a track's or the thru's offsets. Keys that leave the range are folded back by octaves.
  constexpr ShortMessage Shifted(int key_offset, int velocity_offset) const {
    constexpr int kOctave = 12;
    ShortMessage shifted = *this;
    if (Kind() <= EventKind::KeyAftertouch) {
      int key = data1 + key_offset;
      while (key < 0) key += kOctave;
      while (key > kMaxDataByte) key -= kOctave;
      shifted.data1 = static_cast<uint8_t>(key);
    }
    if (IsNoteOn()) {
      shifted.data2 = static_cast<uint8_t>(std::clamp(data2 + velocity_offset, 1, kMaxDataByte));
    }
    return shifted;
  }
};

}  // namespace qez
