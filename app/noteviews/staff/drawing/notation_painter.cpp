/*
 * Draws engraved marks through a QPainter. Paint picks an ink for each mark and std::visit sends
 * its shape to the matching Draw overload. Glyphs, bars and filled paths are first tested against
 * the clip bounds that the constructor recorded, while text is drawn untested.
 */
#include "app/noteviews/staff/drawing/notation_painter.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "app/shell/controls/drawing.h"

namespace lumarok::staff {
namespace {

constexpr qreal kPointsPerInch = 72;
constexpr QColor kHighlightInk(128, 128, 128);
// No glyph reaches farther from its origin.
constexpr int kGlyphReachInSpaces = 5;
// A tie leaves out this much of its ellipse at each end, and so starts clear of the heads.
constexpr qreal kTieGapDegrees = 28;
constexpr qreal kTieSwellInSpaces = 0.2;

}  // namespace

qreal PointsToPixels(int points, int dots_per_inch) {
  // For example, 24 points at 96 dots per inch make 24 * 96 / 72 = 32 pixels.
  return points * dots_per_inch / kPointsPerInch;
}

StaffMetrics MetricsAt(const MusicFont& font, int points, int dots_per_inch) {
  return {font, MusicFont::StaffSpaceFor(PointsToPixels(points, dots_per_inch))};
}

QFont ScoreFont(int pixels, QFont::Weight weight, bool italic) {
  QFont font("Times New Roman", -1, weight, italic);
  font.setStyleHint(QFont::Serif);
  // Qt does not accept a pixel size of 0 or less, which a tiny staff space could otherwise
  // produce.
  font.setPixelSize(std::max(pixels, 1));
  return font;
}

NotationPainter::NotationPainter(QPainter& painter, const StaffMetrics& metrics)
    : painter_(painter),
      metrics_(metrics),
      label_font_(ScoreFont(metrics.space * 3 / 2, QFont::DemiBold)),
      tuplet_font_(ScoreFont(metrics.space * 2, QFont::DemiBold, /*italic=*/true)) {
  // Taken once, in the coordinates of this moment. A painter that is moved or given a wider clip
  // afterwards needs a new NotationPainter, or Shows would test against the old bounds.
  if (painter.hasClipping()) visible_ = painter.clipBoundingRect();
}

void NotationPainter::Paint(const Engraving& engraving, std::optional<NoteId> highlight) {
  Paint(engraving.frame);
  painter_.save();
  // The frame is already drawn, so this clip cuts the music alone. It runs from music_left to the
  // far side of the window, which is mapped back into the painter's present coordinates; restore
  // takes it off again.
  if (engraving.music_left) {
    QRectF allowed = painter_.worldTransform().inverted().mapRect(QRectF(painter_.window()));
    allowed.setLeft(*engraving.music_left);
    painter_.setClipRect(allowed.toAlignedRect(), Qt::IntersectClip);
  }
  Paint(engraving.music, highlight);
  painter_.restore();
}

void NotationPainter::Paint(std::span<const Mark> marks, std::optional<NoteId> highlight) {
  for (const Mark& mark : marks) {
    const QColor ink = highlight && mark.owner == highlight ? kHighlightInk : QColor(Qt::black);
    std::visit([&](const auto& shape) { Draw(shape, ink); }, mark.shape);
  }
}

void NotationPainter::Draw(const PlacedGlyph& glyph, const QColor& ink) {
  // The same margin on all four sides: with a space of 8, the glyph is drawn if the clip comes
  // within 40 of its origin.
  const QMarginsF reach = QMarginsF() + kGlyphReachInSpaces * metrics_.space;
  if (!Shows(QRectF(glyph.origin, glyph.origin) + reach)) return;
  metrics_.font->Draw(painter_, glyph, metrics_.space, ink);
}

void NotationPainter::Draw(const Bar& bar, const QColor& ink) {
  const QRectF& rect = bar.rect;
  if (!Shows(rect)) return;
  FillRectAnyDC(painter_, rect.left(), rect.top(), rect.right(), rect.bottom(), ink);
}

void NotationPainter::Draw(const Dot& dot, const QColor& ink) {
  QPainterPath path;
  path.addEllipse(dot.centre, dot.radius, dot.radius);
  FillSmoothly(path, ink);
}

// Out along the ellipse and back along a flatter curve, so that it swells in the middle.
void NotationPainter::Draw(const Tie& tie, const QColor& ink) {
  // Qt measures angles counter-clockwise from three o'clock. A tie above runs from 28 to 152
  // degrees, a sweep of 124; a tie below mirrors this with negative angles.
  const qreal side = tie.above ? 1 : -1;
  QPainterPath path;
  path.arcMoveTo(tie.box, side * kTieGapDegrees);
  const QPointF start = path.currentPosition();
  path.arcTo(tie.box, side * kTieGapDegrees, side * (180 - 2 * kTieGapDegrees));
  const qreal swell = kTieSwellInSpaces * metrics_.space;
  const qreal inner_peak = tie.above ? tie.box.top() + swell : tie.box.bottom() - swell;
  // A quadratic curve passes halfway between its control point and the middle of its chord. With
  // the ends at y 20 and an inner peak of 12, the control point is at 4, and (20 + 4) / 2 gives 12
  // again.
  path.quadTo(QPointF(tie.box.center().x(), 2 * inner_peak - start.y()), start);
  FillSmoothly(path, ink);
}

void NotationPainter::Draw(const Text& text, const QColor& ink) {
  painter_.setPen(ink);
  painter_.setFont(text.font == Text::Font::Label ? label_font_ : tuplet_font_);
  painter_.drawText(text.box, text.flags, text.text);
}

void NotationPainter::FillSmoothly(const QPainterPath& path, const QColor& ink) {
  // The control points enclose the whole curve, so this quick test cannot drop a path that would
  // show.
  if (!Shows(path.controlPointRect())) return;
  const bool was_smooth = painter_.testRenderHint(QPainter::Antialiasing);
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.fillPath(path, ink);
  painter_.setRenderHint(QPainter::Antialiasing, was_smooth);
}

}  // namespace lumarok::staff
