#pragma once

#include <vector>

#include "app/noteviews/staff/layout/engraving.h"
#include "app/noteviews/staff/layout/measure_window.h"

namespace lumarok::staff {

enum class MeasureNumbers { Everywhere, AtSystemStart };

// Adds the staff lines, and what stands before each measure's first note.
void EngraveSystemFrame(const Score& score, const MeasureWindow& window, MeasureNumbers numbers,
                        std::vector<Mark>& marks);

}  // namespace lumarok::staff
