#pragma once

#include <new>
#include <utility>

#include <qezseq.h>

namespace lumarok {

// For the engine's calls that fail only for lack of memory or of room.
template <typename Result>
Result OrOutOfMemory(Result result) {
  if (!result) throw std::bad_alloc();
  return result;
}

// A sequence beside the document's, which is destroyed with this.
class OwnedSequence {
 public:
  explicit OwnedSequence(HSEQ sequence = 0) : sequence_(sequence) {}
  OwnedSequence(OwnedSequence&& other) noexcept : sequence_(std::exchange(other.sequence_, 0)) {}
  OwnedSequence& operator=(OwnedSequence other) noexcept {
    std::swap(sequence_, other.sequence_);
    return *this;
  }
  ~OwnedSequence() {
    if (sequence_) SEQDESTROYSEQ(sequence_);
  }

  // An empty one with the resolution of `song`. Throws std::bad_alloc.
  static OwnedSequence Beside(HSEQ song) {
    OwnedSequence made(OrOutOfMemory(SEQCREATESEQ(0, 0)));
    SEQSETPPQ(made, SEQGETPPQ(song));
    return made;
  }

  operator HSEQ() const { return sequence_; }
  // It is the caller's from now on.
  HSEQ Release() { return std::exchange(sequence_, 0); }

 private:
  HSEQ sequence_;
};

}  // namespace lumarok
