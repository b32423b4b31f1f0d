#include "engine/files/tempo_thinning.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace qez::smf {
namespace {

// Times are ticks times microseconds per quarter note.
struct Stretch {
  uint32_t start = 0;
  int64_t ticks = 0;
  int64_t time = 0;

  int64_t Microseconds() const { return (time + ticks / 2) / ticks; }
};

// About how far the tick between the two moves when they share one tempo.
int64_t ShiftOfJoining(const Stretch& a, const Stretch& b) {
  return std::abs(a.Microseconds() - b.Microseconds()) * std::min(a.ticks, b.ticks);
}

void JoinNeighbours(std::vector<Stretch>& stretches, int64_t max_shift) {
  std::vector<Stretch> joined;
  for (const Stretch& next : stretches) {
    if (joined.empty() || ShiftOfJoining(joined.back(), next) > max_shift) {
      joined.push_back(next);
    } else {
      joined.back().ticks += next.ticks;
      joined.back().time += next.time;
    }
  }
  stretches = std::move(joined);
}

}  // namespace

std::vector<TempoChange> ThinTempos(std::span<const TempoChange> changes, size_t limit) {
  if (changes.size() <= limit) return {changes.begin(), changes.end()};

  // The last tempo has no end, and stays as it is.
  std::vector<Stretch> stretches;
  for (size_t index = 0; index + 1 < changes.size(); ++index) {
    const int64_t ticks = changes[index + 1].tick - changes[index].tick;
    stretches.push_back({changes[index].tick, ticks, ticks * changes[index].microseconds});
  }
  for (int64_t max_shift = 0; stretches.size() >= limit; max_shift = 2 * max_shift + 1) {
    JoinNeighbours(stretches, max_shift);
  }

  std::vector<TempoChange> thinned;
  for (const Stretch& stretch : stretches) {
    thinned.push_back({stretch.start, static_cast<uint32_t>(stretch.Microseconds())});
  }
  thinned.push_back(changes.back());
  return thinned;
}

}  // namespace qez::smf
