#pragma once

#include <QTimer>

#include "app/noteviews/staff/editing/drag_context.h"
#include "app/views/graph/drag_pane.h"

namespace lumarok::staff {

// Moves Now with the pointer. At either end of the pane it goes on beat by beat.
class NowDrag : public Drag {
 public:
  NowDrag(const DragContext& context, QWidget& pane, const StaffHit& start);

  void Move(QPoint point) override;
  void Finish(DragEnd, QPoint) override { pane_.unsetCursor(); }

 private:
  void SetNow(uint32_t tick);
  void StepPastEdge(int direction);

  const DragContext& context_;
  QWidget& pane_;
  QPoint pointer_;
  QTimer repeat_;
};

}  // namespace lumarok::staff
