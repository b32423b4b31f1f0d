/*
 * Lays out and draws a printed sheet in the printer's own pixels. The font is converted first,
 * because the metrics and then the body rectangle are measured from it. Start goes before
 * DrawText, since it gives the painter that font.
 */
#include "app/shell/printing/text_page.h"

#include <algorithm>

#include <QPainter>

#include "app/shell/controls/drawing.h"

namespace lumarok {
namespace {

constexpr int kPointsPerInch = 72;

QFont InPrinterUnits(QFont font, const PrintInfo& info) {
  // A 10-point font at 600 dpi becomes 10 * 600 / 72, or 83 pixels. The floor of 1 keeps the size
  // valid for Qt.
  font.setPixelSize(std::max(1, qRound(font.pointSizeF() * info.dpi_y / kPointsPerInch)));
  font.setHintingPreference(QFont::PreferNoHinting);  // So that the preview's text is as wide.
  return font;
}

}  // namespace

TextPage::TextPage(const PrintInfo& info, const QFont& font)
    : font_(InPrinterUnits(font, info)), metrics_(font_, info.device) {
  const int margin = info.dpi_y / 2;
  body_ = QRect({}, info.page).adjusted(margin, margin + LineAndAHalf(), -margin, -margin);
}

void TextPage::Start(QPainter& painter, const QString& header) const {
  painter.setFont(font_);
  const int left = body_.left() + (body_.width() - metrics_.horizontalAdvance(header)) / 2;
  DrawText(painter, {left, body_.top() - LineAndAHalf()}, header);
}

void TextPage::DrawText(QPainter& painter, QPoint top_left, const QString& text) const {
  // Qt draws text from its baseline, so the ascent is added to the top edge.
  painter.drawText(top_left + QPoint(0, metrics_.ascent()), text);
}

void TextPage::DrawRule(QPainter& painter, int y) const {
  FillRectAnyDC(painter, body_.left(), y, body_.right(), y);
}

}  // namespace lumarok
