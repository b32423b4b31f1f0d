#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/song/song_table.h"

namespace qez {

// The sequence that the core works for. Its settings are a copy, so that thru and MIDI clock go on
// between the end of one song and the choice of the next.
class PlayingSong {
 public:
  explicit PlayingSong(SongTable& songs) : songs_(songs) {}

  HSEQ Handle() const { return handle_; }
  bool Is(HSEQ handle) const { return handle != 0 && handle == handle_; }
  // There always is one while the transport runs.
  Sequence& Get() const { return *song_; }
  const SequenceParams& Params() const { return params_; }

  void Set(HSEQ handle) {
    handle_ = handle;
    song_ = songs_.Find(handle);
    if (song_) params_ = song_->params;
  }

 private:
  SongTable& songs_;
  HSEQ handle_ = 0;
  Sequence* song_ = nullptr;  // A sequence never moves, and is let go of before it is destroyed.
  SequenceParams params_;
};

}  // namespace qez
