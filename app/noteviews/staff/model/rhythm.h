#pragma once

#include "app/noteviews/staff/model/notation.h"
#include "app/noteviews/staff/model/tick_voices.h"

namespace lumarok::staff {

// Rounds a voice to the grid and finds its triplets. No note is lost, however short it comes out.
Voice NormaliseRhythm(const TickVoice& played, const Meter& meter, const Grid& grid, bool fill);

// Lengthens each chord that a rest follows, as far as the next beat.
void FillToBeats(Voice& voice, const Meter& meter);

}  // namespace lumarok::staff
