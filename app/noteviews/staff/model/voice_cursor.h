#pragma once

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// Walks the slots of a voice and keeps count of where they lie. It stays valid while slots are
// added behind it.
class VoiceCursor {
 public:
  // At the slot that covers `position`.
  explicit VoiceCursor(Voice& voice, int position = 0) : voice_(&voice) {
    while (!AtEnd() && End() <= position) Advance();
  }

  bool AtEnd() const { return index_ == voice_->size(); }
  NoteSlot& Slot() const { return (*voice_)[index_]; }
  Voice::iterator Place() const { return voice_->begin() + index_; }
  int Start() const { return start_; }
  int End() const { return start_ + Slot().length; }

  void Advance() {
    start_ = End();
    ++index_;
  }

  // Cuts the rest that it is at in two, if `position` lies inside it, and moves to the second.
  void CutRestAt(int position) {
    if (position == start_) return;
    const int before = position - start_;
    Slot().length -= before;
    voice_->insert(Place(), {before});
    Advance();
  }

 private:
  Voice* voice_;
  size_t index_ = 0;
  int start_ = 0;
};

}  // namespace lumarok::staff
