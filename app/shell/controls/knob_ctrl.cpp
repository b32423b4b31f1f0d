#include "app/shell/controls/knob_ctrl.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace lumarok {
namespace {

constexpr QSize kDefaultSize(36, 36);
constexpr int kRim = 2;
constexpr qreal kPointerWidth = 2;

// In degrees, clockwise from the right.
constexpr int kFullTurn = 360;
constexpr int kStraightDown = 90;
constexpr int kMinAngle = 135;
constexpr int kSweep = 270;

}  // namespace

QSize KnobCtrl::sizeHint() const {
  return kDefaultSize;
}

int KnobCtrl::ValueAtPointer(const QMouseEvent& event, std::optional<int>) {
  const QPoint offset = event.pos() - QPoint(width() / 2, height() / 2);
  if (offset.isNull()) return Max();
  double angle = qRadiansToDegrees(std::atan2(offset.y(), offset.x()));
  if (angle <= kStraightDown) angle += kFullTurn;
  // The gap at the bottom belongs to the nearer end.
  const double turned = std::clamp<double>(angle - kMinAngle, 0, kSweep);
  return Min() + static_cast<int>(turned * (Max() - Min()) / kSweep);
}

void KnobCtrl::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = contentsRect() - (QMargins() + kRim);
  QLinearGradient shading(face.topLeft(), face.bottomRight());
  shading.setColorAt(0, palette().color(isEnabled() ? QPalette::Light : QPalette::Mid));
  shading.setColorAt(1, palette().color(isEnabled() ? QPalette::Mid : QPalette::Dark));
  painter.setBrush(shading);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawEllipse(face);

  const double share = Max() == Min() ? 0 : static_cast<double>(Value() - Min()) / (Max() - Min());
  const double angle = qDegreesToRadians(kMinAngle + share * kSweep);
  const QPointF reach(std::cos(angle) * (face.width() / 2 - kRim),
                      std::sin(angle) * (face.height() / 2 - kRim));
  painter.setPen(
      QPen(isEnabled() ? Qt::red : Qt::cyan, kPointerWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(face.center(), face.center() + reach);
}

}  // namespace lumarok
