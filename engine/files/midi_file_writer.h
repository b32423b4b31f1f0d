#pragma once

#include "engine/files/song_io.h"
#include "engine/song/event_kinds.h"
#include "engine/song/sequence.h"

namespace qez {

// Writes a Standard MIDI File in the format that the sequence asks for. Muted streams are written
// like the others, and time offsets are not applied. Throws FileFailure.
void WriteMidiFile(OutputFile& file, const Sequence& sequence, const EventKinds& kinds);

}  // namespace qez
