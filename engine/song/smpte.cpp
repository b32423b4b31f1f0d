/*
 * Converts between running frame numbers and hours, minutes, seconds and frames. Both directions
 * go through a label, the number a frame would have if none were left out; only drop-frame needs a
 * step between label and frame.
 */
#include "engine/song/smpte.h"

#include <algorithm>

#include "engine/song/ticks.h"

namespace qez {
namespace {

// Drop-frame leaves out the first two labels of every minute but each tenth.
constexpr int64_t kDroppedLabels = 2;
constexpr int64_t kLabelsPerMinute = 30 * 60;
constexpr int64_t kFramesPerShortMinute = kLabelsPerMinute - kDroppedLabels;
constexpr int64_t kLabelsPerBlock = 10 * kLabelsPerMinute;
// 1800 + 9 * 1798 = 17982 frames carry the 18000 labels of ten minutes.
constexpr int64_t kFramesPerBlock = kLabelsPerMinute + 9 * kFramesPerShortMinute;

int64_t DropFrameLabel(int64_t frame) {
  const int64_t rest = frame % kFramesPerBlock;
  // The first minute of a block is two frames longer than the rest, hence the subtraction. Frame
  // 1799 is still in minute 0; frame 1800 is in minute 1 and gets label 1802, which is
  // 00:01:00:02.
  const int64_t minute = std::max<int64_t>(rest - kDroppedLabels, 0) / kFramesPerShortMinute;
  return frame / kFramesPerBlock * kLabelsPerBlock + rest + minute * kDroppedLabels;
}

int64_t DropFrameCount(int64_t label) {
  const int64_t minute = label % kLabelsPerBlock / kLabelsPerMinute;
  // Labels 1800 and 1801 do not exist and are raised to 1802, so all three give frame 1800.
  const int64_t in_minute = std::max(label % kLabelsPerMinute, minute > 0 ? kDroppedLabels : 0);
  return label / kLabelsPerBlock * kFramesPerBlock + minute * kFramesPerShortMinute + in_minute;
}

}  // namespace

std::optional<FrameRate> FrameRate::FromFps(uint16_t fps) {
  if (fps != 24 && fps != 25 && fps != 30 && fps != kDropFrameFps) return std::nullopt;
  FrameRate rate;
  rate.fps_ = fps;
  return rate;
}

Hmsf FrameRate::ToHmsf(uint32_t frame) const {
  const int64_t label = IsDropFrame() ? DropFrameLabel(frame) : frame;
  const int64_t seconds = label / NominalFps();
  return {.hours = static_cast<uint16_t>(seconds / 3600),
          .minutes = static_cast<uint16_t>(seconds / 60 % 60),
          .seconds = static_cast<uint16_t>(seconds % 60),
          .frames = static_cast<uint16_t>(label % NominalFps())};
}

uint32_t FrameRate::ToFrame(Hmsf time) const {
  const int64_t seconds = time.hours * 3600 + time.minutes * 60 + time.seconds;
  // Fields are not range-checked but carry over: 90 seconds count as 1:30. Large hours can exceed
  // 32 bits, hence the 64-bit sum and the saturation.
  const int64_t label = seconds * NominalFps() + time.frames;
  return Saturate<uint32_t>(IsDropFrame() ? DropFrameCount(label) : label);
}

}  // namespace qez
