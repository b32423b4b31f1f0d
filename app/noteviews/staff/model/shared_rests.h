#pragma once

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// Hides the rests that a neighbouring voice makes needless, and lets the other voices close up.
void MarkSharedRests(Voices& voices);

}  // namespace lumarok::staff
