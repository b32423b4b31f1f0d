/*
 * Presents the streams of several tracks as one list in time order, by keeping a position in each
 * stream. The index is always the sum of those positions, and the current slot is the track whose
 * next event comes earliest. Steps change one position, seeks set them all, and both leave the
 * current slot matching the positions. Event reads then need no search.
 */
#include "app/views/event_list/merge_cursor.h"

#include <algorithm>
#include <cstdlib>

#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {
namespace {

// A jump costs about as much as this many steps, however far it goes.
constexpr int kLongestWalk = 16;

}  // namespace

MergeCursor::MergeCursor(const Document& document, std::vector<int> tracks)
    : document_(&document), tracks_(std::move(tracks)), positions_(tracks_.size()) {
  // Slot order decides between events at the same time, so it has to be track order.
  std::ranges::sort(tracks_);
  MergeCursorRecount();
}

HSTREAM MergeCursor::StreamOf(size_t slot) const {
  return document_->StreamOf(tracks_[slot]);
}

void MergeCursor::MergeCursorRecount() {
  total_ = CountThrough(kMaxTime);
  MergeCursorSeekTime(0);
}

uint32_t MergeCursor::CountThrough(uint32_t tick) const {
  uint32_t count = 0;
  // The position of the first event after the tick equals the number of events up to and including
  // it.
  for (const int track : tracks_) count += SEQEVTATTIMEGT(document_->StreamOf(track), tick);
  return count;
}

uint32_t MergeCursor::MergeCursorSeekTime(uint32_t tick) {
  index_ = 0;
  for (size_t slot = 0; slot < tracks_.size(); ++slot) {
    index_ += positions_[slot] = SEQEVTATTIMEGE(StreamOf(slot), tick);
  }
  FindCurrentSlot();
  return index_;
}

uint32_t MergeCursor::MergeCursorSeekIndex(SeekOrigin origin, int64_t count) {
  int64_t target = count;
  if (origin == SeekOrigin::Current) target = index_ + count;
  if (origin == SeekOrigin::BackFromEnd) target = total_ - count;
  target = std::clamp<int64_t>(target, 0, total_);

  // Short distances are walked, so painting or printing successive rows costs one step each.
  if (std::abs(target - index_) > kLongestWalk) JumpTo(target);
  while (index_ < target && MergeCursorNext()) {
  }
  while (index_ > target && MergeCursorPrev()) {
  }
  return index_;
}

// Finds the event's time by bisection, and then its place among the events of that time.
void MergeCursor::JumpTo(uint32_t index) {
  uint32_t tick = 0;
  for (uint32_t last = kMaxTime; tick < last;) {
    const uint32_t middle = (tick + last) / 2;
    // Looks for the first tick through which more than `index` events have passed. With track A at
    // 0, 10, 10 and track B at 10, 20, index 3 gives tick 10: one event through 9, four through
    // 10.
    if (CountThrough(middle) > index) {
      last = middle;
    } else {
      tick = middle + 1;
    }
  }
  MergeCursorSeekTime(tick);
  for (size_t slot = 0; slot < tracks_.size() && index_ < index; ++slot) {
    const uint32_t at_tick = EventsBetween(StreamOf(slot), tick, tick).Size();
    // In that example the seek stops at index 1, and A's two events at 10 bring it to 3, leaving
    // B's event at 10 as the next.
    const uint32_t passed = std::min(at_tick, index - index_);
    positions_[slot] += passed;
    index_ += passed;
  }
  FindCurrentSlot();
}

uint32_t MergeCursor::SeekEvent(int track, uint32_t position) {
  const std::optional<EventRecord> event = EventAt(document_->StreamOf(track), position);
  if (!event) return MergeCursorSeekIndex(SeekOrigin::BackFromEnd, 0);
  uint32_t index = position;
  for (const int other : tracks_) {
    const HSTREAM stream = document_->StreamOf(other);
    // At the same time, events of lower tracks come before this one and those of higher tracks
    // after it, hence GT for the first and GE for the second.
    if (other < track) index += SEQEVTATTIMEGT(stream, event->Time());
    if (other > track) index += SEQEVTATTIMEGE(stream, event->Time());
  }
  return MergeCursorSeekIndex(SeekOrigin::Start, index);
}

void MergeCursor::FindCurrentSlot() {
  current_slot_.reset();
  uint32_t earliest = kMaxTime + 1;
  for (size_t slot = 0; slot < tracks_.size(); ++slot) {
    const std::optional<EventRecord> next = EventAt(StreamOf(slot), positions_[slot]);
    // An equal time does not replace the slot found, so the lower track goes first.
    if (!next || next->Time() >= earliest) continue;
    earliest = next->Time();
    current_slot_ = slot;
  }
}

bool MergeCursor::MergeCursorNext() {
  if (index_ >= total_ || !current_slot_) return false;
  ++positions_[*current_slot_];
  ++index_;
  FindCurrentSlot();
  return true;
}

bool MergeCursor::MergeCursorPrev() {
  std::optional<size_t> found;
  uint32_t latest = 0;
  for (size_t slot = 0; slot < tracks_.size(); ++slot) {
    if (positions_[slot] == 0) continue;
    const std::optional<EventRecord> previous = EventAt(StreamOf(slot), positions_[slot] - 1);
    // The mirror of FindCurrentSlot: at equal times the higher track is taken, so that Prev undoes
    // Next exactly.
    if (!previous || previous->Time() < latest) continue;
    latest = previous->Time();
    found = slot;
  }
  if (!found) return false;
  --positions_[*found];
  --index_;
  // The event just stepped back over is the next one again, so no search is needed.
  current_slot_ = found;
  return true;
}

std::optional<ListedEvent> MergeCursor::MergeCursorEvent() const {
  if (index_ >= total_ || !current_slot_) return std::nullopt;
  const uint32_t position = positions_[*current_slot_];
  const std::optional<EventRecord> event = EventAt(StreamOf(*current_slot_), position);
  // A stream that has shrunk since the last recount can lack this position.
  if (!event) return std::nullopt;
  return ListedEvent{tracks_[*current_slot_], position, *event};
}

}  // namespace lumarok
