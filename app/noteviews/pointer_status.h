#pragma once

#include <cstdint>

#include <QString>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

// For a pointer that is at that time and key of a track: "2:01:000   F#5 (66)".
QString PointerStatusText(const Shell& shell, HSTREAM stream, uint32_t tick, int key);

}  // namespace lumarok
