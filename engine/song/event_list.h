#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <qezseq.h>

namespace qez {

// The events of a stream. The spare room is a gap that follows the last edit, so appending, or
// deleting or inserting event after event on a walk through the list, is linear in total.
class EventList {
 public:
  class Iterator {
   public:
    using value_type = EventRecord;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const EventList* list, uint32_t index) : list_(list), index_(index) {}
    const EventRecord& operator*() const { return (*list_)[index_]; }
    Iterator& operator++() { return ++index_, *this; }
    Iterator operator++(int) { return {list_, index_++}; }
    bool operator==(const Iterator&) const = default;

   private:
    const EventList* list_ = nullptr;
    uint32_t index_ = 0;
  };

  EventList() = default;
  explicit EventList(std::vector<EventRecord> events);

  uint32_t Size() const { return static_cast<uint32_t>(storage_.size()) - gap_size_; }
  bool Empty() const { return Size() == 0; }
  const EventRecord& operator[](uint32_t index) const { return storage_[Slot(index)]; }
  EventRecord& operator[](uint32_t index) { return storage_[Slot(index)]; }
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, Size()}; }

  // These rely on time order; Size() when there is no such event.
  uint32_t FirstAtOrAfter(uint32_t tick) const;
  uint32_t FirstAfter(uint32_t tick) const;
  uint32_t LastTime() const { return Empty() ? 0 : (*this)[Size() - 1].Time(); }

  // While there is room, nothing below allocates, except ShrinkToFit and SortByTime.
  uint32_t Room() const { return gap_size_; }
  void Reserve(uint32_t size);
  void ShrinkToFit();

  void Insert(uint32_t index, std::span<const EventRecord> events);
  void Insert(uint32_t index, EventRecord event) { Insert(index, {&event, 1}); }
  void Append(EventRecord event) { Insert(Size(), event); }
  void Erase(uint32_t first, uint32_t end);
  void SortByTime();  // Stable.

  // All events side by side, until the next insertion or deletion.
  std::span<EventRecord> Contiguous();
  std::vector<EventRecord> Copy(uint32_t count = UINT32_MAX) const;

 private:
  uint32_t Slot(uint32_t index) const { return index < gap_start_ ? index : index + gap_size_; }
  void MoveGapTo(uint32_t index);

  std::vector<EventRecord> storage_;
  uint32_t gap_start_ = 0;
  uint32_t gap_size_ = 0;
};

inline constexpr auto kIsEarlier = [](const EventRecord& a, const EventRecord& b) {
  return a.Time() < b.Time();
};

}  // namespace qez
