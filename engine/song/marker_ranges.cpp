/*
 * Moves markers between songs or within one by shifting copies of them, in ticks for unlocked
 * markers and in frames for locked ones. Since the two kinds shift by different measures, they can
 * pass each other, and each edit ends with a sort under the edited song's timeline.
 */
#include "engine/song/marker_ranges.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/song/ticks.h"

namespace qez {
namespace {

Marker Shifted(Marker marker, int64_t ticks, int64_t frames) {
  marker.time =
      marker.locked ? Saturate<uint32_t>(marker.time + frames) : SaturateTime(marker.time + ticks);
  return marker;
}

}  // namespace

bool MarkerRanges::HasChangeIn(uint32_t from, uint32_t thru) const {
  return !song_.markers.InRange(from, thru, song_.GetTimeline()).empty();
}

bool MarkerRanges::CopyTo(MarkerRanges destination, uint32_t from, uint32_t thru) const {
  Sequence& target = destination.song_;
  std::vector<Marker> copies = song_.markers.InRange(from, thru, song_.GetTimeline());

  // Frames count from the offset. A destination without one takes the source's, so that the copy of
  // a whole list holds the very same frames and can be swapped back in.
  if (target.tempos.FrameOffset() == 0 && std::ranges::any_of(copies, &Marker::locked)) {
    target.tempos.SetFrameOffset(song_.tempos.FrameOffset());
  }
  // With a source offset of 1000 taken over by the target, and `from` at frame 1100, the shift is
  // -100: a locked marker at frame 1130 lands at 1030.
  const int64_t frames = int64_t{target.tempos.FrameOffset()} - song_.GetTimeline().FrameAt(from);
  for (Marker& copy : copies) copy = Shifted(std::move(copy), -int64_t{from}, frames);

  target.markers.Append(std::move(copies));
  target.markers.Sort(target.GetTimeline());
  return true;
}

void MarkerRanges::Cut(uint32_t from, uint32_t thru, bool close_gap) {
  if (thru < from) return;
  song_.markers.Erase(from, thru, song_.GetTimeline());
  // 64 bits, so that the highest `thru` does not wrap. Cutting 480 to 959 moves the markers from
  // 960 on by -480. Erasing comes first, or markers moved into the range would be erased too.
  const int64_t end = int64_t{thru} + 1;
  if (close_gap) song_.markers.Displace(end, from - end);
  song_.markers.Sort(song_.GetTimeline());
}

void MarkerRanges::Paste(const Sequence& source, uint32_t at, uint32_t length, uint16_t count,
                         PasteMode mode) {
  const Timeline timeline = song_.GetTimeline();
  const int64_t frames_to_start = int64_t{timeline.FrameAt(at)} - source.tempos.FrameOffset();
  const int64_t frames_per_copy = timeline.FrameAt(length) - timeline.FrameAt(0);

  // Made before anything moves, since the source may be this very song.
  std::vector<Marker> copies;
  copies.reserve(source.markers.Entries().size() * count);
  for (int64_t copy = 0; copy < count; ++copy) {
    for (const Marker& marker : source.markers.Entries()) {
      copies.push_back(
          Shifted(marker, at + copy * length, frames_to_start + copy * frames_per_copy));
    }
  }

  const int64_t span = int64_t{length} * count;
  // Room is made before the copies go in, or they would be displaced or erased themselves. Blend
  // leaves the present markers alone.
  if (mode == PasteMode::Insert) song_.markers.Displace(at, span);
  if (mode == PasteMode::Replace) song_.markers.Erase(at, at + span, timeline);
  song_.markers.Append(std::move(copies));
  song_.markers.Sort(timeline);
}

}  // namespace qez
