#pragma once

#include "app/shell/shell.h"

namespace lumarok {

enum class Selection { Toggle = -1, Clear = 0, Select = 1 };

// With kAllTracks, every track that has a stream. Records its script line when a flag changed; the
// caller broadcasts.
void SelectTracks(Shell& shell, Selection how, int track);

// MIDI thru and a running recording follow. Listeners get ChangeCode::CurrentTrack. Answers the
// track that was current.
int SetCurrentTrack(Shell& shell, int track);

}  // namespace lumarok
