#pragma once

#include <span>

#include "app/noteviews/staff/layout/staff_engraver.h"
#include "app/noteviews/staff/layout/voice_layout.h"

namespace lumarok::staff {

// The stems and the beams of one group.
void EngraveBeamGroup(StaffEngraver& engraver, const SymbolGroup& group,
                      std::span<const Symbol> symbols);

}  // namespace lumarok::staff
