/*
 * Gives outside callers the markers of a song by handle and index. A marker holds a `time` and a
 * `locked` flag rather than a tick, so ticks coming in or going out pass through the song's
 * Timeline. Work on one song runs inside WithSequence, or WithMarker when it concerns one marker.
 * Swap, copy and paste touch two songs and use the helpers of map_border.h, which lock both and
 * tell the real-time core afterwards.
 */
#include <string>
#include <utility>

#include <qezseq.h>

#include "engine/exports/map_border.h"
#include "engine/song/marker_ranges.h"

using namespace qez;

namespace {

// Like WithSequence; a bad index fails too.
template <typename Body>
uint16_t WithMarker(HSEQ handle, uint32_t index, Body body) {
  return WithSequence(handle, [&](Sequence& sequence) -> uint16_t {
    Marker* marker = sequence.markers.Find(index);
    return marker ? body(*marker, sequence.GetTimeline()) : 0;
  });
}

}  // namespace

uint32_t SEQNUMMARKERS(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.markers.Entries().size(); });
}

uint32_t SEQMARKERFORTIME(HSEQ handle, uint32_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) {
    return sequence.markers.IndexAt(tick, sequence.GetTimeline());
  });
}

uint16_t SEQINSMARKER(HSEQ handle, const char* name, uint32_t tick, uint16_t locked) {
  return WithSequence(handle, [&](Sequence& sequence) {
    sequence.markers.Insert(std::string(TextOf(name)), tick, locked, sequence.GetTimeline());
    return true;
  });
}

uint16_t SEQDELMARKER(HSEQ handle, uint32_t index) {
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.markers.Delete(index); });
}

uint32_t SEQSETMARKERNAME(HSEQ handle, uint32_t index, const char* name) {
  return WithMarker(handle, index, [&](Marker& marker, const Timeline&) {
    marker.name = TextOf(name);
    return true;
  });
}

uint16_t SEQGETMARKERNAME(HSEQ handle, uint32_t index, char* buffer, uint16_t size) {
  // Runs before the lookup, so the buffer is written even when the handle or the index is bad.
  CopyText("", buffer, size);
  return WithMarker(handle, index, [&](Marker& marker, const Timeline&) {
    return CopyText(marker.name, buffer, size);
  });
}

uint16_t SEQSETMARKERTIME(HSEQ handle, uint32_t index, uint32_t tick, uint16_t locked) {
  return WithMarker(handle, index, [&](Marker& marker, const Timeline& timeline) {
    // TimeFor depends on the flag, so `time` and `locked` have to change together. The marker
    // keeps its index even if it now lies past a neighbour; SEQSORTMARKERS puts the list in order.
    marker.time = timeline.TimeFor(tick, locked);
    marker.locked = locked;
    return true;
  });
}

uint16_t SEQGETMARKERTIME(HSEQ handle, uint32_t index, uint32_t* tick, uint16_t* locked) {
  Store(tick, 0);
  return WithMarker(handle, index, [&](Marker& marker, const Timeline& timeline) {
    Store(tick, timeline.TickOf(marker));
    Store(locked, marker.locked);
    return true;
  });
}

uint16_t SEQSORTMARKERS(HSEQ handle, uint16_t, uint16_t) {
  return WithSequence(handle, [](Sequence& sequence) {
    sequence.markers.Sort(sequence.GetTimeline());
    return true;
  });
}

uint32_t SEQSWAPMARKERMAPS(HSEQ a, HSEQ b) {
  return EditMaps(a, b, [](Sequence& first, Sequence& second) {
    // The markers keep their stored times, which the other song's timeline reads from now on.
    std::swap(first.markers, second.markers);
    return true;
  });
}

uint16_t SEQMARKERCOPY(HSEQ source, HSEQ destination, uint32_t from_tick, uint32_t thru_tick,
                       uint16_t cut, uint16_t close_gap, uint16_t* found) {
  // MarkerRanges is made on the spot, not a member like the tempo and meter maps; the `auto&&` in
  // CopyRange keeps it alive until the range is cut.
  return CopyRange([](Sequence& sequence) { return MarkerRanges(sequence); },
                   {source, destination, from_tick, thru_tick, cut != 0, close_gap != 0}, found);
}

uint16_t SEQMARKERPASTE(HSEQ source, HSEQ destination, uint32_t at_tick, uint32_t length,
                        uint16_t count, uint16_t insert, uint16_t replace) {
  using enum MarkerRanges::PasteMode;
  // `insert` wins when both flags are set; with neither, the mode is Blend.
  const auto mode = insert ? Insert : replace ? Replace : Blend;
  return EditMaps(source, destination, [&](Sequence& from, Sequence& to) {
    MarkerRanges(to).Paste(from, at_tick, length, count, mode);
    return true;
  });
}
