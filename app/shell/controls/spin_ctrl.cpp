/*
 * Turns a held mouse button into a stream of on_step calls. Follow works out from the pointer
 * which arrow is held and takes the first step at once; from then on the timer drives Step until
 * Release stops it. They share held_, which is empty while no arrow is held, and pointer_inside_
 * and paging_, which Step reads anew each time.
 */
#include "app/shell/controls/spin_ctrl.h"

#include <QMouseEvent>
#include <QPainter>

namespace lumarok {
namespace {

constexpr std::chrono::milliseconds kFirstRepeat(500);
constexpr std::chrono::milliseconds kNextRepeat(50);
constexpr Qt::MouseButtons kSpinButtons = Qt::LeftButton | Qt::RightButton;
constexpr QSize kDefaultSize(16, 22);
constexpr qreal kArrowHalfWidth = 3.5;

}  // namespace

SpinCtrl::SpinCtrl(QWidget* parent) : QWidget(parent), repeat_(this) {
  // Leaves the right button to the arrows: neither this control nor its parent opens a menu on it.
  setContextMenuPolicy(Qt::PreventContextMenu);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  setCursor(Qt::ArrowCursor);
  repeat_.setTimerType(Qt::PreciseTimer);
  repeat_.callOnTimeout([this] { Step(kNextRepeat); });
}

QSize SpinCtrl::sizeHint() const {
  return kDefaultSize;
}

// After any of these the release of the button may never arrive.
bool SpinCtrl::event(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Hide || type == QEvent::EnabledChange || type == QEvent::WindowBlocked ||
      type == QEvent::WindowDeactivate) {
    Release();
  }
  return QWidget::event(event);
}

void SpinCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF outline = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QSizeF half_size(outline.width(), outline.height() / 2);
  for (const Half half : {Half::Upper, Half::Lower}) {
    const bool upper = half == Half::Upper;
    const bool held = held_ == half;
    const QRectF face({outline.left(), upper ? outline.top() : outline.center().y()}, half_size);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(held ? palette().highlight() : palette().button());
    painter.drawRect(face);

    const QPointF across(std::min(kArrowHalfWidth, face.width() / 3), 0);
    // y grows downwards, so the upper arrow's tip has the negative offset.
    const QPointF to_tip(0, across.x() * (upper ? -0.6 : 0.6));
    const QPointF base = face.center() - to_tip;
    painter.setPen(Qt::NoPen);
    painter.setBrush(held ? palette().highlightedText() : palette().buttonText());
    painter.drawPolygon(QPolygonF({face.center() + to_tip, base - across, base + across}));
  }
}

void SpinCtrl::mousePressEvent(QMouseEvent* event) {
  if (kSpinButtons & event->button()) Follow(*event);
}

void SpinCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (held_) Follow(*event);
}

void SpinCtrl::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go of the right button while the left one is still down goes on in line steps.
  paging_ = event->buttons() & Qt::RightButton;
  if (!(event->buttons() & kSpinButtons)) Release();
}

void SpinCtrl::Follow(const QMouseEvent& event) {
  paging_ = event.buttons() & Qt::RightButton;
  pointer_inside_ = rect().contains(event.pos());
  const Half half = event.pos().y() < height() / 2 ? Half::Upper : Half::Lower;
  // Outside, the arrow stays held and the timer runs on without steps; back on the same arrow they
  // resume with the next tick. Crossing to the other arrow steps at once and waits 500 ms again.
  if (!pointer_inside_ || held_ == half) return;
  held_ = half;
  update();
  Step(kFirstRepeat);
}

void SpinCtrl::Step(std::chrono::milliseconds until_next) {
  // Started before on_step, so that a Release during that call, as when it opens a dialog, leaves
  // the timer stopped.
  repeat_.start(until_next);
  if (!pointer_inside_) return;
  if (held_ == Half::Upper) {
    on_step(paging_ ? SpinStep::PageUp : SpinStep::LineUp);
  } else {
    on_step(paging_ ? SpinStep::PageDown : SpinStep::LineDown);
  }
}

void SpinCtrl::Release() {
  repeat_.stop();
  held_.reset();
  update();
}

}  // namespace lumarok
