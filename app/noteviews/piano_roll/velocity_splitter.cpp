/*
 * Lets the user resize the velocity pane by dragging a bar, or open and close it with a
 * double-click. A drag moves a rubber band and leaves the layout alone until the button is
 * released.
 */
#include "app/noteviews/piano_roll/velocity_splitter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <qdrawutil.h>

#include "app/noteviews/piano_roll/piano_roll.h"
#include "app/shell/controls/icons.h"

namespace lumarok {
namespace {

constexpr QPoint kCursorCentre = {12, 12};

class SplitterDrag final : public Drag {
 public:
  SplitterDrag(PianoRoll& view, QPoint point) : view_(view), bar_(QRubberBand::Rectangle, &view) {
    Move(point);
    bar_.show();
  }

  void Move(QPoint point) override { bar_.setGeometry(view_.SplitterPlace(HeightAt(point))); }
  void Finish(DragEnd end, QPoint point) override {
    if (end == DragEnd::Release) view_.SetVelCY(HeightAt(point));
  }

 private:
  // The point is relative to the bar, so upward movement is negative and adds height: from 80, a y
  // of -20 gives 100. This holds because VelCY stays unchanged until Finish.
  int HeightAt(QPoint point) const { return view_.VelCY() - point.y(); }

  PianoRoll& view_;
  QRubberBand bar_;
};

}  // namespace

VelocitySplitter::VelocitySplitter(PianoRoll& view) : DragPane(&view, "NV.5"), view_(view) {
  setCursor(LoadCursor("SIZEBARV", kCursorCentre));
  setToolTip("Drag or double-click for the velocities");
}

std::unique_ptr<Drag> VelocitySplitter::StartDrag(QPoint point, Qt::KeyboardModifiers) {
  return std::make_unique<SplitterDrag>(view_, point);
}

void VelocitySplitter::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Whatever height is open collapses to 0, and the next double-click opens the full height, not
  // the former one.
  view_.SetVelCY(view_.VelCY() == 0 ? PianoRoll::kMaxVelCY : 0);
}

void VelocitySplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette());
}

}  // namespace lumarok
