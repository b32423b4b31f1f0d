#include "app/shell/controls/fade_ctrl.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/shell/controls/drawing.h"
#include "app/shell/controls/pointer.h"

namespace lumarok {
namespace {

constexpr QSize kDefaultSize(28, 100);
constexpr int kSlotWidth = 4;
constexpr int kTrackMargin = 7;
constexpr int kThumbHeight = 13;
constexpr qreal kCornerRadius = 2;
constexpr QColor kDisabledSlot(85, 85, 85);

// `part` of `whole`, as a part of `scale`.
int Rescale(int part, int whole, int scale) {
  return static_cast<int>(std::lround(static_cast<double>(part) * scale / whole));
}

}  // namespace

FadeCtrl::FadeCtrl(QWidget* parent) : ValueControl(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

std::optional<int> FadeCtrl::SetFaderValue(int value) {
  return SetValue(value < Min() || value > Max() ? Value() : value);
}

QSize FadeCtrl::sizeHint() const {
  return kDefaultSize;
}

QRect FadeCtrl::HoverArea() const {
  return {(width() - kSlotWidth) / 2, TrackTop(), kSlotWidth, TrackBottom() - TrackTop() + 1};
}

int FadeCtrl::ValueAtPointer(const QMouseEvent& event, std::optional<int> previous) {
  if (!previous) pointer_offset_ = 0;
  const int y = event.pos().y() + pointer_offset_;
  const int rise = last_y_ - y;
  if (previous && rise == 0) return *previous;

  // A pixel at a time the fader reaches every value, however many share a pixel: while the thumb
  // stays, the pointer is put back. On a long track the thumb runs ahead of the pointer instead,
  // until a longer move brings it back.
  if (previous && std::abs(rise) == 1) {
    const int value = std::clamp(*previous + rise, Min(), Max());
    if (value != *previous && YOf(value) == YOf(*previous)) {
      if (!MovePointer(event, {0, rise})) pointer_offset_ += rise;
    } else {
      last_y_ = std::clamp(y, TrackTop(), TrackBottom());
    }
    return value;
  }
  last_y_ = std::clamp(y, TrackTop(), TrackBottom());
  return ValueAt(last_y_);
}

void FadeCtrl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(isEnabled() ? QColor(Qt::black) : kDisabledSlot);
  painter.drawRoundedRect(HoverArea(), kCornerRadius, kCornerRadius);
  painter.restore();
  PaintThumb(painter, YOf(std::clamp(Value(), Min(), Max())));
}

void FadeCtrl::PaintThumb(QPainter& painter, int y) const {
  // A disabled thumb is the enabled one inverted.
  const auto color = [this](QPalette::ColorRole role) {
    return palette().color(QPalette::Active, role);
  };
  const QRect thumb(contentsRect().left(), y - kThumbHeight / 2, contentsRect().width(),
                    kThumbHeight);
  painter.fillRect(thumb, color(QPalette::Dark));
  const QRect face = thumb - (QMargins() + 1);
  painter.fillRect(face, color(QPalette::Button));
  painter.fillRect(face.left(), face.top(), face.width(), 1, Qt::white);
  painter.fillRect(face.left(), face.top(), 1, face.height(), Qt::white);

  const int inset = std::max(2, thumb.width() / 8);
  const QRect mark(thumb.left() + inset, y, thumb.width() - 2 * inset, 1);
  painter.fillRect(mark.translated(0, -1), color(QPalette::Dark));
  painter.fillRect(mark, Qt::red);
  painter.fillRect(mark.translated(0, 1), color(QPalette::Light));
  if (!isEnabled()) InvertRect(painter, thumb);
}

void FadeCtrl::mouseReleaseEvent(QMouseEvent* event) {
  // From the slot's edge the pointer soon leaves it, and the fader can follow the song again.
  if (event->button() == Qt::LeftButton && IsHeld() && HoverArea().contains(event->pos())) {
    MovePointer(*event, {HoverArea().right() - event->pos().x(), 0});
  }
  ValueControl::mouseReleaseEvent(event);
}

int FadeCtrl::TrackTop() const {
  return contentsRect().top() + kTrackMargin;
}

int FadeCtrl::TrackBottom() const {
  return std::max(TrackTop(), contentsRect().top() + contentsRect().height() - kTrackMargin);
}

int FadeCtrl::YOf(int value) const {
  if (Max() == Min()) return TrackTop();
  return TrackBottom() - Rescale(value - Min(), Max() - Min(), TrackBottom() - TrackTop());
}

int FadeCtrl::ValueAt(int y) const {
  if (TrackBottom() == TrackTop()) return Min();
  return Min() + Rescale(TrackBottom() - y, TrackBottom() - TrackTop(), Max() - Min());
}

}  // namespace lumarok
