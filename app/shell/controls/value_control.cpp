/*
 * Keeps a value that the mouse works on in two modes: a preview while the pointer hovers, which
 * leaves value_ alone, and a drag, which changes it. Either mode blocks SetValue and SetRange. A
 * drag calls on_press, then on_value for each change, then on_release; CancelMode cuts it short
 * without on_release.
 */
#include "app/shell/controls/value_control.h"

#include <utility>

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace lumarok {

ValueControl::ValueControl(QWidget* parent) : QFrame(parent) {
  setMouseTracking(true);
}

void ValueControl::CancelMode() {
  if (!IsHeld()) return;
  EndDrag();
  // Cleared before the call, so that on_hover finds the control no longer held and may set its
  // value.
  hover_value_.reset();
  on_hover(std::nullopt);
}

bool ValueControl::ResumeDrag() {
  dragging_ = isEnabled() && QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
  // Qt has forgotten where the button went down.
  if (dragging_) grabMouse();
  return dragging_;
}

std::optional<int> ValueControl::SetValue(int value) {
  // The new value is dropped, not kept for later.
  if (IsHeld()) return std::nullopt;
  if (value != value_) update();
  return std::exchange(value_, value);
}

void ValueControl::SetRange(int min, int max) {
  if (IsHeld()) return;
  min_ = min;
  max_ = std::max(min, max);
  update();
}

bool ValueControl::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Hide || type == QEvent::EnabledChange || type == QEvent::WindowBlocked ||
      (type == QEvent::Leave && !dragging_)) {
    CancelMode();
  }
  return QFrame::event(event);
}

void ValueControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return event->ignore();
  // A click takes the value that the preview showed rather than working it out afresh.
  const std::optional<int> previewed = std::exchange(hover_value_, std::nullopt);
  dragging_ = true;
  on_press();
  // A box that came up meanwhile has ended the drag.
  if (dragging_) DragTo(previewed ? *previewed : ValueAtPointer(*event, std::nullopt));
}

void ValueControl::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) return DragTo(ValueAtPointer(*event, value_));
  if (event->buttons() || !HoverArea().contains(event->pos()) || !InActiveView()) {
    return CancelMode();
  }
  hover_value_ = ValueAtPointer(*event, hover_value_);
  on_hover(hover_value_);
}

void ValueControl::mouseReleaseEvent(QMouseEvent* event) {
  // After CancelMode there is no drag left to end, so a late release of the button calls nothing.
  if (event->button() == Qt::LeftButton && EndDrag()) on_release();
}

bool ValueControl::EndDrag() {
  if (mouseGrabber() == this) releaseMouse();
  return std::exchange(dragging_, false);
}

bool ValueControl::InActiveView() const {
  // The nearest enclosing sub-window decides; a control outside any counts as active.
  for (const QWidget* widget = this; widget; widget = widget->parentWidget()) {
    if (const auto* window = qobject_cast<const QMdiSubWindow*>(widget)) {
      return window->mdiArea() && window->mdiArea()->currentSubWindow() == window;
    }
  }
  return true;
}

void ValueControl::DragTo(int value) {
  // A press on the current value therefore calls on_press and on_release, but not on_value.
  if (value == value_) return;
  value_ = value;
  update();
  on_value(value);
}

}  // namespace lumarok
