#pragma once

#include "app/shell/shell.h"
#include "app/views/graph/axes.h"
#include "app/views/graph/drag_pane.h"

class QScrollBar;

namespace lumarok {

class GraphView;

// A pane that shows the song over its view's time axis and a value axis of its own. The scale and
// the scroll bar of that axis stand beside it in the view.
class GraphPane : public DragPane {
 public:
  GraphPane(GraphView& view, const char* name, int top);

  GraphView& Owner() const { return view_; }
  QWidget& Scale() const { return *scale_; }
  QScrollBar& ValueScrollBar() const { return *scroll_bar_; }

  virtual ValueAxis Values() const = 0;
  // Held to the axis's range.
  void SetTop(int top);
  // False when nothing moved.
  bool ScrollValueAxis(ScrollCode code, int thumb = 0);
  void ShowValueScrollBar();

 protected:
  int Top() const { return top_; }
  void SetScale(QWidget* scale) { scale_ = scale; }

  // Where the beat lines and the From..Thru band end.
  virtual int GridBottom() const { return height(); }
  // Between the beat lines and the band. Only `area` needs it.
  virtual void PaintGraph(QPainter& painter, const QRect& area) = 0;

  bool ScrollLine(Qt::Orientation orientation, int direction) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

  Shell& shell_;

 private:
  void PaintBeatGrid(QPainter& painter) const;
  void PaintSelectionBand(QPainter& painter) const;

  GraphView& view_;
  QScrollBar* scroll_bar_;
  QWidget* scale_ = nullptr;
  int top_;
};

}  // namespace lumarok
