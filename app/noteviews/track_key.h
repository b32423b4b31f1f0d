#pragma once

#include <cstdint>

#include <QString>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

// The key signature that spells a track's notes as they are stored: the song's, moved back by the
// track's Key+.
int TrackKeySignatureAt(HSEQ sequence, HSTREAM stream, uint32_t tick);

// For a pointer that is at that time and key of a track: "2:01:000   F#5 (66)".
QString PointerStatusText(const Shell& shell, HSTREAM stream, uint32_t tick, int key);

}  // namespace lumarok
