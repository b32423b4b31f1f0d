#pragma once

#include <cstdint>

#include "engine/song/sequence.h"

namespace qez {

// Copying, cutting and pasting the markers of a song. Ranges include both ends. An unlocked marker
// keeps its distance from the start of the range in ticks, a locked one in frames.
class MarkerRanges {
 public:
  explicit MarkerRanges(Sequence& song) : song_(song) {}

  bool HasChangeIn(uint32_t from, uint32_t thru) const;
  // Always true: unlike the maps, a marker list is never full.
  bool CopyTo(MarkerRanges destination, uint32_t from, uint32_t thru) const;
  // Locked markers keep their frames when a gap is closed or opened.
  void Cut(uint32_t from, uint32_t thru, bool close_gap);

  enum class PasteMode { Blend, Replace, Insert };
  void Paste(const Sequence& source, uint32_t at, uint32_t length, uint16_t count, PasteMode mode);

 private:
  Sequence& song_;
};

}  // namespace qez
