#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include "app/shell/printing/page_source.h"

namespace lumarok {

// A sheet of text in one font, inside margins of half an inch, under a centred header.
class TextPage {
 public:
  // The font's size is in points.
  TextPage(const PrintInfo& info, const QFont& font);

  const QFontMetrics& Metrics() const { return metrics_; }
  int LineHeight() const { return metrics_.height(); }
  int LineAndAHalf() const { return LineHeight() + LineHeight() / 2; }
  // What the header leaves.
  const QRect& Body() const { return body_; }

  // Draws the header, and gives the painter the font.
  void Start(QPainter& painter, const QString& header) const;
  void DrawText(QPainter& painter, QPoint top_left, const QString& text) const;
  // From margin to margin.
  void DrawRule(QPainter& painter, int y) const;

 private:
  QFont font_;
  QFontMetrics metrics_;
  QRect body_;
};

}  // namespace lumarok
