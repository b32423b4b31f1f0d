#pragma once

#include <qezseq.h>

#include "engine/engine.h"
#include "engine/files/song_format.h"

// Loading and saving a song, whatever the format.
namespace qez {

// With a null path these use the memory block. Both leave the code for SEQGETFILEERROR.
HSEQ LoadSong(Engine& engine, const char* path, HMEMORY memory, SongReader read);
bool SaveSong(Engine& engine, HSEQ handle, const char* path, HMEMORY* memory, SongWriter write);

}  // namespace qez
