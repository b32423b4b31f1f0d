/*
 * Turns mouse events into the course of one drag: a press may start it, moves feed it points, and
 * a release or cancel ends it. A single-shot timer calls FollowPointer again while scrolling
 * succeeds, so it goes on with the mouse at rest.
 */
#include "app/views/graph/drag_pane.h"

#include <algorithm>
#include <chrono>

#include <QMouseEvent>

namespace lumarok {
namespace {

constexpr std::chrono::milliseconds kAutoscrollPeriod{100};

}  // namespace

DragPane::DragPane(QWidget* parent, const char* name) : QWidget(parent) {
  setObjectName(name);
  setMouseTracking(true);
  autoscroll_.setSingleShot(true);
  autoscroll_.callOnTimeout([this] { FollowPointer(); });
}

void DragPane::EndDrag(DragEnd end) {
  if (!drag_) return;
  // Has to come before the move below, since DragPoint asks drag_ for its directions.
  const QPoint point = DragPoint();
  autoscroll_.stop();
  // drag_ is empty before Finish runs, so an EndDrag from within it returns at once.
  const std::unique_ptr<Drag> drag = std::move(drag_);
  drag->Finish(end, point);
}

void DragPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  EndDrag(DragEnd::Cancel);
  pointer_ = event->pos();
  drag_ = StartDrag(pointer_, event->modifiers());
}

void DragPane::mouseMoveEvent(QMouseEvent* event) {
  // The release went to another window.
  if (!(event->buttons() & Qt::LeftButton)) EndDrag(DragEnd::Cancel);
  pointer_ = event->pos();
  OnPointerMoved(pointer_);
  if (drag_) FollowPointer();
}

void DragPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pointer_ = event->pos();
  EndDrag(DragEnd::Release);
}

QPoint DragPane::DragPoint() const {
  const Qt::Orientations scrolls = drag_->Autoscrolls();
  QPoint point = pointer_;
  // Not std::clamp, whose bounds would be reversed in a pane of width 0; this gives 0.
  if (scrolls & Qt::Horizontal) point.setX(std::max(0, std::min(point.x(), width() - 1)));
  if (scrolls & Qt::Vertical) point.setY(std::max(0, std::min(point.y(), height() - 1)));
  return point;
}

void DragPane::FollowPointer() {
  const QPoint point = DragPoint();
  // Mouse moves while the timer runs do not scroll, which holds the pace to one line per period.
  if (!autoscroll_.isActive()) {
    const auto scroll = [this](Qt::Orientation orientation, int beyond) {
      return beyond != 0 && ScrollLine(orientation, beyond < 0 ? -1 : 1);
    };
    const bool sideways = scroll(Qt::Horizontal, pointer_.x() - point.x());
    const bool upright = scroll(Qt::Vertical, pointer_.y() - point.y());
    if (sideways || upright) autoscroll_.start(kAutoscrollPeriod);
  }
  drag_->Move(point);
}

}  // namespace lumarok
