#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace qez {

// The index of the last entry whose `member` is at most `value`; 0 when there is none.
template <typename Entries, typename Value, typename Member>
size_t LastAtOrBefore(const Entries& entries, Value value, Member member) {
  const auto after = std::ranges::upper_bound(entries, value, std::less<>(), member);
  return after == entries.begin() ? 0 : after - entries.begin() - 1;
}

// What the tempo map and the meter map have in common: entries that are each in force from their
// position (the member `kPosition`) until the next one. It is never empty, and no two entries share
// a position. Positions count from `kOrigin`, and an edit moves none further than `kEnd`. Ranges
// include both ends.
template <typename Entry, auto kPosition, uint32_t kOrigin, uint32_t kEnd, size_t kCapacity>
class ChangeList {
 public:
  explicit ChangeList(const Entry& first) : entries_{first} {}

  std::span<const Entry> Entries() const { return entries_; }
  // For changing anything but the order.
  std::span<Entry> Entries() { return entries_; }
  size_t IndexAt(uint32_t position) const { return LastAtOrBefore(entries_, position, kPosition); }
  bool HasChangeIn(uint32_t from, uint32_t thru) const {
    const uint32_t last = entries_[IndexAt(thru)].*kPosition;
    return last >= from && last <= thru;
  }

  // Replaces an entry at the same position. Answers the index, or nothing when the list is full.
  std::optional<size_t> Put(const Entry& entry) {
    const auto place = std::ranges::lower_bound(entries_, entry.*kPosition, {}, kPosition);
    const size_t index = place - entries_.begin();
    if (place != entries_.end() && (*place).*kPosition == entry.*kPosition) {
      *place = entry;
    } else if (entries_.size() < kCapacity) {
      entries_.insert(place, entry);
    } else {
      return std::nullopt;
    }
    return index;
  }

  // Deletes the entry in force, unless it is the only one.
  bool Delete(uint32_t position) {
    if (entries_.size() == 1) return false;
    entries_.erase(entries_.begin() + IndexAt(position));
    return true;
  }

  // Moves the entries from `from` on. Of those that come to share a position, the last one stays.
  template <typename NewPosition>
  void Move(uint32_t from, NewPosition new_position) {
    for (const Entry& entry : std::exchange(entries_, EmptyWithRoom())) {
      const int64_t position = entry.*kPosition;
      Put(position < from ? entry : MovedTo(entry, new_position(position)));
    }
  }

  // Puts the entry in force at `from` at the origin of `destination`, and the later ones of the
  // range behind it. False when they do not all fit.
  bool CopyTo(ChangeList& destination, uint32_t from, uint32_t thru) const {
    // A copy, since the destination may be this very list.
    const std::vector<Entry> rest(entries_.begin() + IndexAt(from), entries_.end());
    for (const Entry& entry : rest) {
      const int64_t position = entry.*kPosition;
      if (position > thru) break;
      if (!destination.Put(MovedTo(entry, position - from + kOrigin))) return false;
    }
    return true;
  }

  // The first entry stays, unless closing the gap brings another to its position.
  void Cut(uint32_t from, uint32_t thru, bool close_gap) {
    if (thru < from) return;
    EraseAllButFirst(from, thru);
    if (!close_gap || thru == UINT32_MAX) return;
    const int64_t length = int64_t{thru} - from + 1;
    Move(thru + 1, [&](int64_t position) { return position - length; });
  }

  // Puts in `count` copies of `source`, `length` apart. What lay from `at` on makes room when
  // `insert` is set, and is replaced otherwise. False when the copies do not all fit.
  bool Paste(ChangeList source, uint32_t at, uint32_t length, uint16_t count, bool insert) {
    const int64_t span = int64_t{length} * count;
    if (insert) {
      Move(at, [&](int64_t position) { return position + span; });
    } else {
      EraseAllButFirst(at, at + span);
    }
    for (int64_t copy = 0; copy < count; ++copy) {
      const int64_t start = at + copy * length;
      for (const Entry& entry : source.entries_) {
        if (!Put(MovedTo(entry, start + entry.*kPosition - kOrigin))) return false;
      }
      if (length == 0 || start >= kEnd) break;  // Further copies would only cover this one.
    }
    return true;
  }

 private:
  static Entry MovedTo(Entry entry, int64_t position) {
    using Position = std::remove_reference_t<decltype(entry.*kPosition)>;
    entry.*kPosition = static_cast<Position>(std::clamp<int64_t>(position, kOrigin, kEnd));
    return entry;
  }

  // Allocated beforehand, so that a lack of memory cannot leave the list empty.
  std::vector<Entry> EmptyWithRoom() const {
    std::vector<Entry> entries;
    entries.reserve(entries_.size());
    return entries;
  }

  void EraseAllButFirst(int64_t from, int64_t thru) {
    const auto in_range = [&](const Entry& entry) {
      return entry.*kPosition >= from && entry.*kPosition <= thru;
    };
    entries_.erase(std::remove_if(entries_.begin() + 1, entries_.end(), in_range), entries_.end());
  }

  std::vector<Entry> entries_;
};

}  // namespace qez
