#pragma once

#include <deque>
#include <optional>

#include "app/shell/view/view_notify.h"

namespace lumarok {

// After these a view's track numbers or handles are wrong, so it must hear of them at once.
bool IsUrgent(ChangeCode code);
bool ModifiesSong(ChangeCode code);

// The notifications that wait for one view.
class ChangeQueue {
 public:
  // Leaves out one that is the same as the first in line.
  void Post(const ViewNotify& change);
  std::optional<ViewNotify> Take();
  // Keeps what waits true although `urgent` is delivered before it.
  void OvertakeWith(const ViewNotify& urgent);

 private:
  std::deque<ViewNotify> waiting_;
};

}  // namespace lumarok
