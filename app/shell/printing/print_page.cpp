/*
 * Shows one page as a white sheet fitted into the widget or magnified, and leaves the drawing,
 * clicks and resizes to callbacks, which must be set before such events arrive. Painting and the
 * owner's mapping of clicks share one transform, made of the scale and the origin. The origin is
 * stored as it was asked for and limited only when it is read, so it adapts to a new widget size.
 */
#include "app/shell/printing/print_page.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "app/shell/controls/icons.h"

namespace lumarok {
namespace {

constexpr QMargins kAroundPage(8, 8, 8, 8);
constexpr int kZoomFactor = 2;
constexpr int kOverscrollsPerInch = 16;
constexpr QPoint kLensCentre(9, 9);

// A page that is smaller than what is visible stays in the middle.
std::pair<int, int> LimitsOnAxis(int page, int visible, int dpi) {
  // At 600 dpi `beyond` is 37. A page of 4800 with 2500 visible scrolls from -37 to 2337; with
  // 5000 visible both limits are -100, which centres it.
  const int beyond = dpi / kOverscrollsPerInch;
  const int middle = (page - visible) / 2;
  if (middle < -beyond) return {middle, middle};
  return {-beyond, page - visible + beyond};
}

}  // namespace

PrintPage::PrintPage(const PrintInfo& info) : info_(info) {
  setObjectName("PRINT.2");
  setCursor(LoadCursor("Magnify", kLensCentre));
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PrintPage::SetZoomed(bool zoomed) {
  zoomed_ = zoomed;
  SetOrigin({});
}

qreal PrintPage::Scale() const {
  // Both sizes are kept to at least 1 by 1, so that a tiny widget or an empty page cannot make the
  // scale zero, negative or infinite.
  const QSizeF room = size().shrunkBy(kAroundPage).expandedTo({1, 1});
  const QSize page = info_.page.expandedTo({1, 1});
  const qreal fitted = std::min(room.width() / page.width(), room.height() / page.height());
  return zoomed_ ? kZoomFactor * fitted : fitted;
}

QSize PrintPage::VisiblePart() const {
  return size() / Scale();
}

QRect PrintPage::OriginLimits() const {
  const auto [left, right] = LimitsOnAxis(info_.page.width(), VisiblePart().width(), info_.dpi_x);
  const auto [top, bottom] = LimitsOnAxis(info_.page.height(), VisiblePart().height(), info_.dpi_y);
  return {QPoint(left, top), QPoint(right, bottom)};
}

QPoint PrintPage::Origin() const {
  if (!zoomed_) {
    const QSize spare = info_.page - VisiblePart();
    return QPoint(spare.width(), spare.height()) / 2;
  }
  const QRect limits = OriginLimits();
  return {std::clamp(origin_.x(), limits.left(), limits.right()),
          std::clamp(origin_.y(), limits.top(), limits.bottom())};
}

void PrintPage::SetOrigin(QPoint origin) {
  origin_ = origin;
  update();
}

QTransform PrintPage::PageToArea() const {
  // The last operation applies first: a point is moved by the origin in page units and then
  // scaled.
  return QTransform::fromScale(Scale(), Scale()).translate(-Origin().x(), -Origin().y());
}

void PrintPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().mid());
  const QRect page({}, info_.page);
  const QRect sheet = PageToArea().mapRect(page);
  painter.fillRect(sheet.marginsAdded({1, 1, 1, 1}), Qt::black);
  painter.fillRect(sheet, Qt::white);
  // The clip is set before the transform because `sheet` is in widget pixels.
  painter.setClipRect(sheet);
  painter.setTransform(PageToArea());
  painter.setRenderHint(QPainter::Antialiasing);
  draw_page(painter);
}

void PrintPage::resizeEvent(QResizeEvent*) {
  on_resize();
}

void PrintPage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) on_click(*event);
}

}  // namespace lumarok
