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
  uint32_t TimeFor(uint32_t tick, bool locked) const { return locked ? FrameAt(tick) : tick; }
};

// Named positions, in time order except between a change of times and the next Sort.
class MarkerList {
 public:
  std::span<const Marker> Entries() const { return markers_; }
  // Null for a bad index.
  Marker* Find(size_t index) { return index < markers_.size() ? &markers_[index] : nullptr; }
  // The last marker at or before `tick`; 0 when there is none.
  size_t IndexAt(uint32_t tick, const Timeline& timeline) const;

  // After those at the same tick. Appending in time order takes constant time.
  void Insert(std::string name, uint32_t tick, bool locked, const Timeline& timeline);
  bool Delete(size_t index);
  void Sort(const Timeline& timeline);  // Stable.
  // Moves the unlocked markers; the caller sorts.
  void Rescale(uint16_t from_ppq, uint16_t to_ppq);

  // Ranges include both ends. The caller sorts after any of these edits.
  std::vector<Marker> InRange(int64_t from, int64_t thru, const Timeline& timeline) const;
  void Erase(int64_t from, int64_t thru, const Timeline& timeline);
  void Append(std::vector<Marker> markers);
  // Moves the unlocked markers from `from` on.
  void Displace(int64_t from, int64_t ticks);

 private:
  std::vector<Marker> markers_;
};

}  // namespace qez
