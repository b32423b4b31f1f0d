#pragma once

#include <cstdint>
#include <functional>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/song/ticks.h"

// What the exports of the tempo map, the meter map and the markers share.
namespace qez {

// Like WithSequence, for a change to the times of two songs; the real-time core is told afterwards.
// `a` and `b` may be the same.
template <typename Body>
bool EditMaps(HSEQ a, HSEQ b, Body body) noexcept {
  return WithEngine([&](Engine& engine) {
    const auto lock = engine.LockSongs(a, b);
    Sequence* first = engine.songs.Find(a);
    Sequence* second = engine.songs.Find(b);
    if (!first || !second) return false;
    const bool done = body(*first, *second);
    engine.realtime.SongChanged(a);
    if (b != a) engine.realtime.SongChanged(b);
    return done;
  });
}

template <typename Body>
bool EditMaps(HSEQ handle, Body body) noexcept {
  return EditMaps(handle, handle, [&](Sequence& sequence, Sequence&) { return body(sequence); });
}

struct RangeCopy {
  HSEQ source;
  HSEQ destination;  // 0 when the range is only cut.
  uint32_t from;
  uint32_t thru;
  bool cut;
  bool close_gap;
};

// `map_of` picks from a sequence the thing with HasChangeIn, CopyTo and Cut.
template <typename MapOf>
bool CopyRange(MapOf map_of, const RangeCopy& range, uint16_t* found) noexcept {
  Store(found, false);
  const HSEQ other = range.destination ? range.destination : range.source;
  return EditMaps(range.source, other, [&](Sequence& source, Sequence& destination) {
    if (!range.destination && !range.cut) return true;
    auto&& map = std::invoke(map_of, source);
    const bool any = map.HasChangeIn(range.from, range.thru);
    if (range.destination &&
        !map.CopyTo(std::invoke(map_of, destination), range.from, range.thru)) {
      return false;
    }
    if (range.cut) map.Cut(range.from, range.thru, range.close_gap);
    Store(found, any);
    return true;
  });
}

// Calls `visit` with each entry from index `first` on while its `position` is at most `thru`. Each
// is fetched when its turn comes, without the lock, so `visit` may change or destroy the song.
template <typename Map, typename Position, typename Visit>
void VisitEntries(HSEQ handle, Map Sequence::*map, size_t first, Position position, uint32_t thru,
                  Visit visit) {
  for (size_t index = first;; ++index) {
    const Sequence* sequence = TheEngine().songs.Find(handle);
    if (!sequence || index >= (sequence->*map).Entries().size()) return;
    const auto entry = (sequence->*map).Entries()[index];
    if (entry.*position > thru) return;
    visit(static_cast<uint16_t>(index), entry);
  }
}

// A long song in short measures has more of them than the border's word can count.
inline Mbt WithinWord(Mbt position) {
  position.measure = Saturate<uint16_t>(position.measure);
  return position;
}

inline void StoreMbt(Mbt position, uint16_t* measure, uint16_t* beat, uint16_t* tick) {
  Store(measure, WithinWord(position).measure);
  Store(beat, position.beat);
  Store(tick, position.tick);
}

}  // namespace qez
