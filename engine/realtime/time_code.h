#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/song/smpte.h"

namespace qez {

// A time as MIDI Time Code carries it.
struct TimeCode {
  uint8_t rate_and_hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint8_t frames = 0;

  bool HasRate(FrameRate rate) const;
  // The last minute of the day is the run-up to 0, and counts as negative.
  int64_t Frame(FrameRate rate) const;
};

// The label of a frame, also of one in the run-up.
Hmsf LabelOfFrame(int64_t frame, FrameRate rate);

// Puts times together from quarter-frame messages, eight pieces each.
class QuarterFrameAssembler {
 public:
  static constexpr int kPieces = 8;
  static constexpr int PieceOf(uint8_t data) { return data >> 4; }

  // At the first piece of a cycle, after two in good order: the time that the last one told.
  std::optional<TimeCode> Add(uint8_t data);
  void Distrust() { good_cycles_ = 0; }

 private:
  std::array<uint8_t, kPieces> nibbles_ = {};
  int expected_piece_ = 0;
  int good_cycles_ = 0;
};

}  // namespace qez
