#pragma once

#include <cstdint>
#include <optional>

#include <qezseq.h>

namespace qez {

inline constexpr uint16_t kHoursPerDay = 24;

struct Hmsf {
  uint16_t hours = 0;
  uint16_t minutes = 0;
  uint16_t seconds = 0;
  uint16_t frames = 0;
  bool operator==(const Hmsf&) const = default;
};

// One of the four SMPTE frame rates, and how it labels its frames. The default is 30 non-drop.
class FrameRate {
 public:
  // From 24, 25, 30 or kDropFrameFps.
  static std::optional<FrameRate> FromFps(uint16_t fps);

  uint16_t Fps() const { return fps_; }
  bool IsDropFrame() const { return fps_ == kDropFrameFps; }
  uint16_t NominalFps() const { return IsDropFrame() ? 30 : fps_; }
  uint16_t FramesPer100Seconds() const { return IsDropFrame() ? 2997 : fps_ * 100; }

  Hmsf ToHmsf(uint32_t frame) const;
  // A label that drop-frame leaves out gives the next frame that exists.
  uint32_t ToFrame(Hmsf time) const;

  bool operator==(const FrameRate&) const = default;

 private:
  uint16_t fps_ = 30;
};

}  // namespace qez
