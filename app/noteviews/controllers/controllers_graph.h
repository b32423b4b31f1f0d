/*
 * Declares the value pane that shows and redraws one quantity of a track, overriding the pane's
 * axis, painting and stroke steps.
 */
#pragma once

#include "app/noteviews/controllers/quantity.h"
#include "app/views/graph/value_pane.h"

namespace lumarok {

class TrackGraphView;
class Undo;

class ControllersGraph : public ValuePane {
 public:
  ControllersGraph(TrackGraphView& view, Undo& undo, const Quantity& quantity);

  const Quantity& Shown() const { return quantity_; }
  void SetControl(int control);
  void SetChannel(int channel);

  ValueAxis Values() const override;
  std::vector<ValueRule> Rules() const override;
  QString Label(int value) const override;

 private:
  void PaintValues(QPainter& painter, const QRect& area) override;
  void OnPointerMoved(QPoint point) override;

  bool PrepareUndo(const Stroke& stroke) override;
  void ApplyStroke(const Stroke& stroke) override;
  ViewNotify StrokeChange() const override;

  // Borrowed, like the undo: both must outlive the graph.
  TrackGraphView& view_;
  Undo& undo_;
  // Its range sets the pane's top, so SetControl changes the two together.
  Quantity quantity_;
};

}  // namespace lumarok
