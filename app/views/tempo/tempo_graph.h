/*
 * Declares the pane that shows and edits tempos on top of the general value pane.
 */
#pragma once

#include "app/views/graph/value_pane.h"

namespace lumarok {

class Undo;

class TempoGraph : public ValuePane {
 public:
  // The tempo under the pointer goes here, apart from the time, which is shown without a column.
  static constexpr int kTempoStatusColumn = 12;

  TempoGraph(GraphView& view, Undo& undo);

  ValueAxis Values() const override;
  QString Label(int tempo) const override;

 private:
  void PaintValues(QPainter& painter, const QRect& area) override;
  void OnPointerMoved(QPoint point) override;

  std::unique_ptr<Drag> StartDrag(QPoint point, Qt::KeyboardModifiers keys) override;
  bool PrepareUndo(const Stroke& stroke) override;
  void ApplyStroke(const Stroke& stroke) override;
  ViewNotify StrokeChange() const override { return {ChangeCode::Tempos}; }

  // Held by reference, so it must outlive the graph.
  Undo& undo_;
};

}  // namespace lumarok
