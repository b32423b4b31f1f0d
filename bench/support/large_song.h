#pragma once

#include <cstdint>

#include <qezseq.h>

namespace bench {

struct SongSize {
  uint32_t notes = 1'000'000;
  uint16_t tracks = 64;
};

// A new sequence of unmuted, named tracks that share the notes evenly. The notes form chords and
// overlap, and the same size always gives the same song.
HSEQ MakeLargeSong(SongSize size = {});

// Appends such notes to the stream, one at a time.
void AppendNotes(HSTREAM stream, uint32_t count, uint8_t channel = 0);

}  // namespace bench
