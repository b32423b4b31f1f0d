/*
 * Draws text, solid rectangles and inverted frames so that they stay visible when space or scale
 * is tight. The functions keep no state of their own and depend on the painter's font, pen,
 * transform and render hints; the two that invert put its composition mode back.
 */
#include "app/shell/controls/drawing.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace lumarok {

void PaintTextInRect(QPainter& painter, const QRect& rect, const QString& text, int flags) {
  if (!(flags & Qt::TextWordWrap)) {
    const QFontMetrics metrics = painter.fontMetrics();
    flags |= Qt::TextSingleLine;
    // Without an alignment Qt starts at the left. Centred, a text of 120 pixels in a width of 100
    // would lose 10 at each end.
    if (metrics.horizontalAdvance(text) > rect.width()) flags &= ~Qt::AlignHorizontal_Mask;
    if (metrics.height() > rect.height()) flags &= ~Qt::AlignVertical_Mask;
  }
  painter.drawText(rect, flags, text);
}

QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width) {
  QString fitted;
  QString word;
  const auto add_word = [&] {
    fitted += metrics.horizontalAdvance(word) > width
                  ? metrics.elidedText(word, Qt::ElideRight, width)
                  : word;
    word.clear();
  };
  for (const QChar character : text) {
    if (character == ' ' || character == '\n') {
      add_word();
      fitted += character;
    } else {
      word += character;
    }
  }
  // The last word has no separator after it to add it.
  add_word();
  return fitted;
}

void FillRectAnyDC(QPainter& painter, qreal left, qreal top, qreal right, qreal bottom,
                   const QColor& color) {
  QRectF rect = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
  if (rect.width() == 0) rect.setWidth(1);
  if (rect.height() == 0) rect.setHeight(1);
  const QTransform to_device = painter.deviceTransform();
  QRectF pixels = to_device.mapRect(rect);
  pixels.setSize(pixels.size().expandedTo({1, 1}));
  // If each edge were rounded by itself, equal lines would differ in thickness at 150 %.
  if (!painter.testRenderHint(QPainter::Antialiasing)) {
    // At that scale, lines one unit thick at 1 and 2 would get the edges 2, 3 and 3, 5; rounding
    // the size makes both 2 pixels.
    pixels = QRect(pixels.topLeft().toPoint(), pixels.size().toSize());
  }
  painter.fillRect(to_device.inverted().mapRect(pixels), color);
}

void XorFrameRect(QPainter& painter, const QRect& rect) {
  constexpr int kThickness = 3;
  const QRect outer = rect.normalized().adjusted(-1, -1, kXorFrameReach, kXorFrameReach);
  const QRect inner = outer.adjusted(kThickness, kThickness, -kThickness, -kThickness);
  QPainterPath frame;
  frame.addRect(outer);
  // The path fills by the odd-even rule, so the second rectangle cuts a hole; a frame too small
  // for one is filled whole.
  if (inner.isValid()) frame.addRect(inner);

  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillPath(frame, Qt::white);
  painter.restore();
}

void InvertRect(QPainter& painter, const QRect& rect) {
  painter.save();
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(rect, Qt::white);
  painter.restore();
}

}  // namespace lumarok
