#pragma once

#include "engine/files/song_format.h"
#include "engine/files/song_io.h"
#include "engine/song/sequence.h"

namespace qez {

// Fills a new sequence from a Standard MIDI File of format 0 or 1. Throws FileFailure.
void ReadMidiFile(InputFile& file, Sequence& sequence, const LoadContext& context);

}  // namespace qez
