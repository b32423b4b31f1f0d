#pragma once

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// Moves each chord to the first voice that has room for it. Chords of the same place and length
// become one.
void PackVoices(Voices& voices, const Meter& meter);

}  // namespace lumarok::staff
