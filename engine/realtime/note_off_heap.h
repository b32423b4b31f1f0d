#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/devices/short_message.h"

namespace qez {

struct PendingNoteOff {
  int64_t time = 0;
  int port = 0;
  ShortMessage message;
};

// The ends of the notes that are sounding, earliest first. Written out because the order of equal
// times is heard on the wire and must not depend on the standard library.
class NoteOffHeap {
 public:
  static constexpr size_t kCapacity = 255;

  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ == kCapacity; }
  const PendingNoteOff& Earliest() const { return slots_[kRoot]; }

  void Push(const PendingNoteOff& entry) {
    size_t slot = ++count_;
    for (; slot > kRoot && slots_[slot / 2].time >= entry.time; slot /= 2) {
      slots_[slot] = slots_[slot / 2];
    }
    slots_[slot] = entry;
  }

  PendingNoteOff Pop() {
    const PendingNoteOff earliest = slots_[kRoot];
    const PendingNoteOff last = slots_[count_--];
    size_t slot = kRoot;
    for (size_t child = 2 * slot; child <= count_; slot = child, child *= 2) {
      if (child < count_ && slots_[child + 1].time < slots_[child].time) ++child;
      if (slots_[child].time >= last.time) break;
      slots_[slot] = slots_[child];
    }
    slots_[slot] = last;
    return earliest;
  }

  void Clear() { count_ = 0; }

 private:
  static constexpr size_t kRoot = 1;

  std::array<PendingNoteOff, kRoot + kCapacity> slots_;
  size_t count_ = 0;
};

}  // namespace qez
