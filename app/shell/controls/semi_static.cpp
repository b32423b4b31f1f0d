/*
 * Draws one text in a frame and passes clicks on to callbacks. A change of text only repaints; the
 * size hint comes from the widest text, so SetWidestText is what asks for a new layout. Colours
 * live in the palette, where paintEvent looks them up.
 */
#include "app/shell/controls/semi_static.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/shell/controls/post_call.h"

namespace lumarok {
namespace {

constexpr QMargins kPadding(3, 0, 3, 0);

}  // namespace

SemiStatic::SemiStatic(QWidget* parent, Qt::Alignment alignment, Border border)
    : QFrame(parent), alignment_(alignment) {
  if (border == Border::Sunken) setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void SemiStatic::SetText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void SemiStatic::SetAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void SemiStatic::SetColors(const QColor& text, const QColor& background) {
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, text);
  colors.setColor(QPalette::Window, background);
  setPalette(colors);
  setAutoFillBackground(true);
}

void SemiStatic::SetWidestText(const QString& sample) {
  widest_text_ = sample;
  updateGeometry();
}

QSize SemiStatic::sizeHint() const {
  const QSize text(fontMetrics().horizontalAdvance(widest_text_) + 1, fontMetrics().height());
  // The frame widens all four margins: a text of 50 pixels in a frame of 1 asks for 50 + 1 + 6 + 2
  // = 59.
  return text.grownBy(kPadding + frameWidth());
}

void SemiStatic::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(isEnabled() ? QPalette::WindowText : QPalette::Dark));
  const QRect area = contentsRect() - kPadding;
  const bool has_room_to_wrap = area.height() >= 2 * fontMetrics().height();
  const int flags = (alignment_ & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
  painter.drawText(area, flags | (has_room_to_wrap ? Qt::TextWordWrap : Qt::TextSingleLine), text_);
}

// Qt sends double clicks here too.
void SemiStatic::mousePressEvent(QMouseEvent* event) {
  // A double click calls both handlers: on_click for its first press, on_double_click for its
  // second.
  const auto& handler = event->type() == QEvent::MouseButtonDblClick ? on_double_click : on_click;
  // An ignored event goes on to the parent, so a text without a handler does not swallow clicks.
  if (event->button() != Qt::LeftButton || !handler) return event->ignore();
  PostCall(this, handler);
}

}  // namespace lumarok
