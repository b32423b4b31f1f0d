/*
 * Stores events in one vector with a movable gap of unused slots, so that edits near the last one
 * shift few events. Insert fills the gap from its front, and Erase widens it over the events
 * behind it. Both first call MoveGapTo, which can shift events, so spans and references taken
 * earlier no longer hold.
 */
#include "engine/song/event_list.h"

#include <algorithm>
#include <new>

namespace qez {

EventList::EventList(std::vector<EventRecord> events) : storage_(std::move(events)) {}

uint32_t EventList::FirstAtOrAfter(uint32_t tick) const {
  uint32_t low = 0;
  for (uint32_t high = Size(); low < high;) {
    const uint32_t middle = low + (high - low) / 2;
    if ((*this)[middle].Time() < tick) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

uint32_t EventList::FirstAfter(uint32_t tick) const {
  // Without the clamp, the + 1 could wrap to 0 for the highest tick and find the first event.
  return FirstAtOrAfter(std::min(tick, kMaxTime) + 1);
}

void EventList::Reserve(uint32_t size) {
  if (size <= storage_.size()) return;
  const uint32_t growth = size - storage_.size();
  // Allocating comes first, so that a failure leaves the list as it was. The new slots then join
  // the gap at its start.
  storage_.reserve(size);
  storage_.insert(storage_.begin() + gap_start_, growth, EventRecord{});
  gap_size_ += growth;
}

void EventList::ShrinkToFit() {
  storage_.resize(Contiguous().size());
  gap_size_ = 0;
  storage_.shrink_to_fit();
}

// `events` must not point into this list, since growing or moving the gap shifts its slots. With
// 100 events and no gap, inserting one grows the storage to 150 slots.
void EventList::Insert(uint32_t index, std::span<const EventRecord> events) {
  if (events.size() > gap_size_) {
    constexpr size_t kLeastGrowth = 32;
    const size_t size = Size() + std::max({events.size(), size_t{Size() / 2}, kLeastGrowth});
    if (size > INT32_MAX) throw std::bad_alloc();
    Reserve(size);
  }
  MoveGapTo(index);
  std::ranges::copy(events, storage_.begin() + gap_start_);
  gap_start_ += events.size();
  gap_size_ -= events.size();
}

void EventList::Erase(uint32_t first, uint32_t end) {
  MoveGapTo(first);
  gap_size_ += end - first;
}

void EventList::SortByTime() {
  const auto events = Contiguous();
  if (!std::ranges::is_sorted(events, kIsEarlier)) std::ranges::stable_sort(events, kIsEarlier);
}

std::span<EventRecord> EventList::Contiguous() {
  MoveGapTo(Size());
  return {storage_.data(), Size()};
}

std::vector<EventRecord> EventList::Copy(uint32_t count) const {
  count = std::min(count, Size());
  const uint32_t before_gap = std::min(count, gap_start_);
  const auto after_gap = storage_.begin() + gap_start_ + gap_size_;

  std::vector<EventRecord> events;
  events.reserve(count);
  events.insert(events.end(), storage_.begin(), storage_.begin() + before_gap);
  events.insert(events.end(), after_gap, after_gap + (count - before_gap));
  return events;
}

void EventList::MoveGapTo(uint32_t index) {
  const auto gap = storage_.begin() + gap_start_;
  if (gap_size_ > 0 && index < gap_start_) {
    // With a gap of 3 at slot 5 and `index` 2, slots 2 to 4 move to 5 to 7. The ranges can
    // overlap, hence the copy from the back.
    std::copy_backward(storage_.begin() + index, gap, gap + gap_size_);
  } else if (gap_size_ > 0) {
    std::copy_n(gap + gap_size_, index - gap_start_, gap);
  }
  gap_start_ = index;
}

}  // namespace qez
