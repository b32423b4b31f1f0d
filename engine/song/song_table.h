#pragma once

#include <memory>

#include <qezseq.h>

#include "engine/song/sequence.h"
#include "engine/song/slot_table.h"

namespace qez {

// The engine's sequences, and the way from a handle to its object: null for a bad handle.
class SongTable {
 public:
  Sequence* Find(HSEQ handle) { return sequences_.Find(handle - size_t{1}); }
  Stream* FindStream(HSTREAM handle) {
    Sequence* sequence = Find(SequenceOf(handle));
    return sequence ? sequence->streams.Find(SlotOf(handle)) : nullptr;
  }
  SysxBank* FindBank(HSYSX handle) {
    Sequence* sequence = Find(SequenceOf(handle));
    return sequence ? sequence->banks.Find(SlotOf(handle)) : nullptr;
  }

  bool IsFull() const { return !sequences_.FirstFree(); }
  // The table must not be full.
  HSEQ Install(std::unique_ptr<Sequence> sequence) {
    const size_t slot = sequences_.FirstFree().value();
    sequences_.Put(slot, std::move(sequence));
    return static_cast<HSEQ>(slot + 1);
  }
  std::unique_ptr<Sequence> Take(HSEQ handle) { return sequences_.Take(handle - size_t{1}); }

 private:
  SlotTable<Sequence, kMaxSequences> sequences_;
};

}  // namespace qez
