/*
 * Keeps markers whose times are ticks or, when locked, frames, and compares them by the tick that
 * the caller's Timeline gives. A locked marker's tick thus follows the tempo map without its
 * stored time changing. Rescale, Append and Displace can leave the list out of order, which Insert
 * and IndexAt rely on, so Sort has to come first.
 */
#include "engine/song/marker_list.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/song/ticks.h"

namespace qez {
namespace {

// The bounds are signed and 64 bits wide, so a range may end past the last 32-bit tick.
auto LiesIn(int64_t from, int64_t thru, const Timeline& timeline) {
  return [=](const Marker& marker) {
    const uint32_t tick = timeline.TickOf(marker);
    return tick >= from && tick <= thru;
  };
}

}  // namespace

size_t MarkerList::IndexAt(uint32_t tick, const Timeline& timeline) const {
  // No binary search: a change of tempo can carry a locked marker past its neighbours.
  const auto later = std::ranges::find_if_not(markers_, LiesIn(0, tick, timeline));
  return later == markers_.begin() ? 0 : later - markers_.begin() - 1;
}

void MarkerList::Insert(std::string name, uint32_t tick, bool locked, const Timeline& timeline) {
  Marker marker{timeline.TimeFor(tick, locked), locked, std::move(name)};
  // A locked marker is placed by the tick its rounded frame gives back, which may differ from
  // `tick`. The search runs from the end, and base() is the place just after the marker found, or
  // the beginning when there is none.
  const auto earlier = std::find_if(markers_.rbegin(), markers_.rend(),
                                    LiesIn(0, timeline.TickOf(marker), timeline));
  markers_.insert(earlier.base(), std::move(marker));
}

bool MarkerList::Delete(size_t index) {
  if (index >= markers_.size()) return false;
  markers_.erase(markers_.begin() + index);
  return true;
}

void MarkerList::Sort(const Timeline& timeline) {
  std::ranges::stable_sort(markers_, {},
                           [&](const Marker& marker) { return timeline.TickOf(marker); });
}

void MarkerList::Rescale(uint16_t from_ppq, uint16_t to_ppq) {
  for (Marker& marker : markers_) {
    if (!marker.locked) marker.time = SaturateTime(RescaleTicks(marker.time, from_ppq, to_ppq));
  }
}

std::vector<Marker> MarkerList::InRange(int64_t from, int64_t thru,
                                        const Timeline& timeline) const {
  std::vector<Marker> found;
  std::ranges::copy_if(markers_, std::back_inserter(found), LiesIn(from, thru, timeline));
  return found;
}

void MarkerList::Erase(int64_t from, int64_t thru, const Timeline& timeline) {
  std::erase_if(markers_, LiesIn(from, thru, timeline));
}

void MarkerList::Append(std::vector<Marker> markers) {
  markers_.insert(markers_.end(), std::move_iterator(markers.begin()),
                  std::move_iterator(markers.end()));
}

void MarkerList::Displace(int64_t from, int64_t ticks) {
  for (Marker& marker : markers_) {
    // The sum is 64 bits wide, so a negative `ticks` can take it below 0 before it is saturated.
    if (!marker.locked && marker.time >= from) marker.time = SaturateTime(marker.time + ticks);
  }
}

}  // namespace qez
