#pragma once

#include "app/views/graph/drag_pane.h"

namespace lumarok {

class PianoRoll;

// The bar above the velocity pane, which sets its height.
class VelocitySplitter : public DragPane {
 public:
  explicit VelocitySplitter(PianoRoll& view);

 private:
  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

  PianoRoll& view_;
};

}  // namespace lumarok
