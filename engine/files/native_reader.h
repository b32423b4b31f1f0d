#pragma once

#include "engine/files/song_format.h"

namespace qez {

// A SongReader for .wrk songs and .tpl templates.
void ReadNativeSong(InputFile& file, Sequence& song, const LoadContext& context);

}  // namespace qez
