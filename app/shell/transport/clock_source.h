#pragma once

#include "app/shell/shell.h"

// The song's clock source by its place among internal, MIDI sync and SMPTE/MTC.
namespace lumarok {

inline constexpr int kClockSourceCount = 3;

int ClockSourceIndex(const Document& document);
// Counts as a change of the song.
void SetClockSource(Shell& shell, int index);

}  // namespace lumarok
