/*
 * Runs the two pencil strokes, freehand and straight line, as drags that own their StrokeSetup.
 * The freehand stroke fills the buffer as the pointer moves, the line just at its end, and the
 * shared Finish then hands the buffer over.
 */
#include "app/views/graph/stroke_drag.h"

#include <algorithm>

#include <QPainter>

namespace lumarok {
namespace {

constexpr int kLineWidth = 2;

class StrokeDrag : public Drag {
 public:
  explicit StrokeDrag(StrokeSetup setup) : stroke_(std::move(setup)) {}

  void Finish(DragEnd end, QPoint) override {
    // Repainting comes first and for any ending, so a cancelled stroke also disappears from the
    // pane.
    stroke_.pane.update();
    if (end == DragEnd::Release) stroke_.commit(stroke_.buffer);
  }

 protected:
  StrokeSetup stroke_;
};

class FreehandStroke final : public StrokeDrag {
 public:
  using StrokeDrag::StrokeDrag;

  void Move(QPoint point) override {
    point = stroke_.buffer.Clamp(point);
    // Has to be read before AddPoint, after which the buffer is no longer empty. The first point
    // starts from its own column, not from column 0.
    const int last_x = stroke_.buffer.Empty() ? point.x() : last_x_;
    stroke_.buffer.AddPoint(point);
    last_x_ = point.x();
    trail_.resize(std::max<size_t>(trail_.size(), last_x_ + 1));
    const int left = std::min(last_x, last_x_);
    const int right = std::max(last_x, last_x_);
    // Columns passed since the last move all show the newest height: going from 2 to 6 at height 4
    // sets 2 to 6. Paint can therefore read trail_ for every column between Lowest and Highest.
    std::fill(trail_.begin() + left, trail_.begin() + right + 1, point.y());
    stroke_.pane.update(left, 0, right - left + 1, stroke_.pane.height());
  }

  void Paint(QPainter& painter) const override {
    const StrokeBuffer& buffer = stroke_.buffer;
    for (int x = buffer.Lowest(); x <= buffer.Highest(); ++x) {
      painter.fillRect(x, trail_[x], 1, buffer.MaxY() - trail_[x] + 1, stroke_.color);
    }
  }

 private:
  std::vector<int> trail_;  // The height shown in each column, also in the skipped ones.
  int last_x_ = 0;
};

class LineStroke final : public StrokeDrag {
 public:
  LineStroke(StrokeSetup setup, QPoint anchor)
      : StrokeDrag(std::move(setup)), anchor_(anchor), end_(anchor) {}

  void Move(QPoint point) override {
    // The old line's area is repainted before end_ changes, and the new one's after.
    stroke_.pane.update(Bounds());
    end_ = point;
    stroke_.pane.update(Bounds());
  }

  void Finish(DragEnd end, QPoint point) override {
    // Must come before the shared Finish, which passes the buffer to commit.
    stroke_.buffer.AddLine(anchor_, point);
    StrokeDrag::Finish(end, point);
  }

  void Paint(QPainter& painter) const override {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(stroke_.color, kLineWidth));
    painter.drawLine(anchor_, end_);
  }

 private:
  // The margin covers the thickness of the pen, which reaches beyond the two end points.
  QRect Bounds() const { return QRect::span(anchor_, end_) + (QMargins() + kLineWidth); }

  const QPoint anchor_;
  QPoint end_;
};

}  // namespace

std::unique_ptr<Drag> StartFreehandStroke(StrokeSetup setup) {
  return std::make_unique<FreehandStroke>(std::move(setup));
}

std::unique_ptr<Drag> StartLineStroke(StrokeSetup setup, QPoint anchor) {
  return std::make_unique<LineStroke>(std::move(setup), anchor);
}

}  // namespace lumarok
