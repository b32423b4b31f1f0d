#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFontMetrics;
class QPainter;

namespace lumarok {

// Plain text in the painter's pen and font, clipped to `rect`. `flags` are Qt's alignments and
// TextWordWrap. A line that does not fit starts at the left or the top, so that its beginning
// shows.
void PaintTextInRect(QPainter& painter, const QRect& rect, const QString& text,
                     int flags = Qt::AlignLeft | Qt::AlignVCenter);

// Each word of `text` that is wider than `width` is cut short with an ellipsis, so that the text,
// wrapped at its spaces, stays within that width.
QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width);

// A solid rectangle that is at least one pixel of the screen or the printer each way, however the
// painter is scaled. The corners may come in any order.
void FillRectAnyDC(QPainter& painter, qreal left, qreal top, qreal right, qreal bottom,
                   const QColor& color = Qt::black);

// The thick frame of a cell cursor or a drag. It inverts what has been painted, so it shows on any
// colours; paint it last. It reaches kXorFrameReach pixels beyond `rect`.
void XorFrameRect(QPainter& painter, const QRect& rect);
inline constexpr int kXorFrameReach = 2;

// Inverts what has been painted in `rect`: white becomes black, red becomes cyan.
void InvertRect(QPainter& painter, const QRect& rect);

}  // namespace lumarok
