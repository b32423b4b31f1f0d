#pragma once

#include "engine/files/song_format.h"

namespace qez {

// A SongWriter for .wrk songs and .tpl templates.
void WriteNativeSong(OutputFile& file, const Sequence& song, const EventKinds& kinds);

}  // namespace qez
