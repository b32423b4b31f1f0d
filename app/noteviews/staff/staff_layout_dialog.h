#pragma once

#include "app/noteviews/staff/staff_view_state.h"
#include "app/shell/view/view.h"

namespace lumarok::staff {

enum StaffLayoutControl : int {
  kClefCombo = 201,
  kSplitField = 202,
  kTrackList = 1045,
  kBeamRestsCheck = 5136,
};

struct StaffLayout {
  StaffList staves;
  bool beam_rests = false;
};

// It has no Cancel: the answer is what the user has left it with.
StaffLayout RunStaffLayoutDialog(Shell& shell, View& owner, const StaffViewState& state);

}  // namespace lumarok::staff
