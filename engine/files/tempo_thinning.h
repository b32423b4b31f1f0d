#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace qez::smf {

// A tempo as a MIDI file states it.
struct TempoChange {
  uint32_t tick;
  uint32_t microseconds;  // Per quarter note.
};

// Programs write a gradual change of tempo as thousands of small steps, more than a tempo map
// holds. This joins neighbours, those that shift the music least, until at most `limit` (2 or more)
// are left. Joined steps get their mean tempo, so what follows them comes on time. Ticks have to
// rise.
std::vector<TempoChange> ThinTempos(std::span<const TempoChange> changes, size_t limit);

}  // namespace qez::smf
