#pragma once

#include "app/views/graph/value_pane.h"

namespace lumarok {

class TrackGraphView;
class Undo;

// A bar for each note. Whatever the tool, a stroke gives the notes under it new velocities.
class VelocityPane : public ValuePane {
 public:
  VelocityPane(TrackGraphView& view, Undo& undo);

  ValueAxis Values() const override { return AxisOf(kMaxDataByte, 1); }

 private:
  void PaintValues(QPainter& painter, const QRect& area) override;
  void OnPointerMoved(QPoint point) override;

  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  bool PrepareUndo(const Stroke& stroke) override;
  void ApplyStroke(const Stroke& stroke) override;
  ViewNotify StrokeChange() const override;

  TrackGraphView& view_;
  Undo& undo_;
};

}  // namespace lumarok
