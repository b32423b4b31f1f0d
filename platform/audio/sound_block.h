#pragma once

#include <algorithm>
#include <chrono>
#include <span>

#include "platform/midi_system.h"

namespace platform {

inline constexpr size_t kSoundChannels = 2;

// A stretch of the sound output: interleaved stereo frames, and the time that they stand for.
struct SoundBlock {
  using Frames = std::chrono::duration<int64_t, std::ratio<1, kSoundSampleRate>>;

  size_t FrameCount() const { return samples.size() / kSoundChannels; }

  // 0 for what is late, FrameCount() for what belongs to a later block.
  size_t FrameOf(TimePoint due) const {
    const auto offset = std::clamp<TimePoint::duration>(due - start, {}, std::chrono::minutes(1));
    return std::min<size_t>(std::chrono::duration_cast<Frames>(offset).count(), FrameCount());
  }

  std::span<float> Slice(size_t first_frame, size_t end_frame) const {
    return samples.subspan(first_frame * kSoundChannels,
                           (end_frame - first_frame) * kSoundChannels);
  }

  std::span<float> samples;
  TimePoint start;
};

}  // namespace platform
