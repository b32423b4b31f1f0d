#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// Makes a track blank, once the views have been told. Its selected flag stays.
void DestroyTrackStream(Shell& shell, int track);

}  // namespace lumarok
