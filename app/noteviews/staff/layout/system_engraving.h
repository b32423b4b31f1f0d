#pragma once

#include "app/noteviews/staff/layout/engraving.h"
#include "app/noteviews/staff/layout/measure_window.h"
#include "app/noteviews/staff/layout/system_frame.h"

namespace lumarok::staff {

// The memory of `spent` is used again: growing it anew would take longer than all the rest.
Engraving EngraveSystem(const Score& score, const MeasureWindow& window, MeasureNumbers numbers,
                        Engraving spent = {});

}  // namespace lumarok::staff
