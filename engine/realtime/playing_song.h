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
  Sequence& Get() const { return *songs_.Find(handle_); }
  const SequenceParams& Params() const { return params_; }

  void Set(HSEQ handle) {
    handle_ = handle;
    if (handle_ != 0) params_ = Get().params;
  }

 private:
  SongTable& songs_;
  HSEQ handle_ = 0;
  SequenceParams params_;
};

}  // namespace qez
