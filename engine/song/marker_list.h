#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/song/tempo_map.h"

namespace qez {

struct Marker {
  uint32_t time = 0;  // A tick, or for a locked marker an SMPTE frame.
  bool locked = false;
  std::string name;
};

// A song's way between ticks and frames, which is all that a locked marker needs to know of it.
struct Timeline {
  const TempoMap& tempos;
  uint16_t ppq;

  uint32_t FrameAt(uint32_t tick) const { return tempos.TickToFrame(tick, ppq); }
  uint32_t TickAt(uint32_t frame) const {
    return tempos.FrameToTick(frame, ppq, Rounding::Nearest);
  }
  uint32_t TickOf(const Marker& marker) const {
    return marker.locked ? TickAt(marker.time) : marker.time;
  }
};

// Named positions, in time order except between a change of times and the next Sort.
class MarkerList {
 public:
  std::span<const Marker> Entries() const { return markers_; }

  // After those at the same tick. Appending in time order takes constant time.
  void Insert(std::string name, uint32_t tick, bool locked, const Timeline& timeline);
  void Sort(const Timeline& timeline);
  // Moves the unlocked markers; the caller sorts.
  void Rescale(uint16_t from_ppq, uint16_t to_ppq);

 private:
  std::vector<Marker> markers_;
};

}  // namespace qez
