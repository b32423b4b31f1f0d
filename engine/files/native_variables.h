#pragma once

#include <cstdint>

#include "engine/files/song_io.h"
#include "engine/song/sequence.h"

// The Variables chunk: the position, the transport's settings and the client's "VARSA" block.
namespace qez::native {

// Answers the song's key signature, which the old meter map lacks.
int8_t ReadVariables(InputFile& file, Sequence& song);
void WriteVariables(OutputFile& file, const Sequence& song);

}  // namespace qez::native
