#pragma once

#include <span>

#include "app/noteviews/staff/layout/staff_engraver.h"
#include "app/noteviews/staff/layout/voice_layout.h"

namespace lumarok::staff {

// The stems and the beams of one group, on a staff of the track.
void EngraveBeamGroup(StaffEngraver& engraver, const SymbolGroup& group,
                      std::span<const Symbol> symbols, int track);

}  // namespace lumarok::staff
