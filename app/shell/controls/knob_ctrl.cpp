#include "app/shell/controls/knob_ctrl.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include "app/shell/controls/drawing.h"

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
// Qt's arcs go counter-clockwise from the right, in sixteenths of a degree. The rim is lit from
// the upper right over the top to the lower left.
constexpr int kLitFrom = 45;
constexpr int kArcUnits = 16;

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
  const QRect area = contentsRect();
  // A disabled face is the enabled one inverted.
  painter.fillRect(area, palette().color(QPalette::Active, QPalette::Button));
  const QRectF rim = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setPen(Qt::white);
  painter.drawArc(rim, kLitFrom * kArcUnits, kFullTurn / 2 * kArcUnits);
  painter.setPen(palette().color(QPalette::Active, QPalette::Dark));
  painter.drawArc(rim, (kLitFrom + kFullTurn / 2) * kArcUnits, kFullTurn / 2 * kArcUnits);
  if (!isEnabled()) InvertRect(painter, area);

  const double share = Max() == Min() ? 0 : static_cast<double>(Value() - Min()) / (Max() - Min());
  const double angle = qDegreesToRadians(kMinAngle + share * kSweep);
  const QPointF centre = QRectF(area).center();
  const QPointF reach(std::cos(angle) * (area.width() / 2 - kRim),
                      std::sin(angle) * (area.height() / 2 - kRim));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(
      QPen(isEnabled() ? Qt::red : Qt::cyan, kPointerWidth, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(centre, centre + reach);
}

}  // namespace lumarok
