#pragma once

#include "app/noteviews/staff/model/notation.h"
#include "app/noteviews/staff/model/tick_voices.h"

namespace lumarok::staff {

// Turns what was played on one staff of a measure into what is written there.
Voices FinishStaffMeasure(const TickVoices& played, const Meter& meter, const Grid& grid,
                          bool fill);

}  // namespace lumarok::staff
