/*
 * Converts between MIDI Time Code and signed frame numbers, and rebuilds whole times from
 * quarter-frame pieces. The last minute before midnight maps to frames below 0, so a master can
 * run up to the start.
 */
#include "engine/realtime/time_code.h"

#include <qezseq.h>

namespace qez {
namespace {

constexpr uint16_t kFpsOfRateCode[] = {24, 25, kDropFrameFps, 30};
constexpr int kRateCodeShift = 5;
constexpr uint8_t kHoursMask = 0x1F;
constexpr uint8_t kSixtyMask = 0x3F;
constexpr uint8_t kFramesMask = 0x1F;

constexpr uint16_t kLastHour = 23;
constexpr uint16_t kLastMinute = 59;
constexpr int kSecondsPerMinute = 60;
constexpr int kTrustedCycles = 2;

}  // namespace

bool TimeCode::HasRate(FrameRate rate) const {
  return kFpsOfRateCode[(rate_and_hours & kMaxDataByte) >> kRateCodeShift] == rate.Fps();
}

int64_t TimeCode::Frame(FrameRate rate) const {
  const Hmsf time = {uint16_t(rate_and_hours & kHoursMask), uint16_t(minutes & kSixtyMask),
                     uint16_t(seconds & kSixtyMask), uint16_t(frames & kFramesMask)};
  if (time.hours != kLastHour || time.minutes != kLastMinute) return rate.ToFrame(time);
  // At 25 fps, 23:59:58:10 becomes (58 - 60) * 25 + 10 = -40.
  return (time.seconds - kSecondsPerMinute) * rate.NominalFps() + time.frames;
}

Hmsf LabelOfFrame(int64_t frame, FrameRate rate) {
  if (frame >= 0) return rate.ToHmsf(frame);
  const int fps = rate.NominalFps();
  // Frame -40 at 25 fps gives 1460, hence 58 seconds and 10 frames. This holds for at most one
  // minute below 0.
  const int64_t in_minute = frame + kSecondsPerMinute * fps;
  return {kLastHour, kLastMinute, uint16_t(in_minute / fps), uint16_t(in_minute % fps)};
}

std::optional<TimeCode> QuarterFrameAssembler::Add(uint8_t data) {
  const int piece = PieceOf(data);
  // A skipped, repeated or backward piece starts the count of good cycles over.
  if (piece != expected_piece_) Distrust();
  expected_piece_ = (piece + 1) % kPieces;

  std::optional<TimeCode> time;
  // The nibbles still hold the whole previous cycle, because the new piece is stored only after
  // this.
  if (piece == 0 && good_cycles_ == kTrustedCycles) {
    const auto byte = [&](int index) -> uint8_t {
      return nibbles_[2 * index] | nibbles_[2 * index + 1] << 4;
    };
    time = {byte(3), byte(2), byte(1), byte(0)};
  } else if (piece == 0) {
    ++good_cycles_;
  }
  nibbles_[piece] = data & 0x0F;
  return time;
}

}  // namespace qez
