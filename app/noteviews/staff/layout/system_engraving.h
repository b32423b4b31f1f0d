#pragma once

#include "app/noteviews/staff/layout/engraving.h"
#include "app/noteviews/staff/layout/measure_window.h"
#include "app/noteviews/staff/layout/system_frame.h"

namespace lumarok::staff {

Engraving EngraveSystem(const Score& score, const MeasureWindow& window, MeasureNumbers numbers);

}  // namespace lumarok::staff
