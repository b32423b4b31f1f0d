#pragma once

#include <functional>

#include "app/noteviews/staff/editing/staff_hit.h"
#include "app/shell/view/view.h"

namespace lumarok::staff {

// What the gestures in the pane work on, and what they ask of the rest of the view.
struct DragContext {
  Shell& shell;
  View& view;
  StaffViewState& state;

  std::function<void()> show_insert_value;
  std::function<void(const StaffHit&)> show_pointer_status;
  std::function<void(int direction)> scroll_by_beat;  // -1 or +1.
};

}  // namespace lumarok::staff
