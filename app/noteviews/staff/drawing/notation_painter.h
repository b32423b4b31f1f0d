#pragma once

#include <optional>
#include <span>

#include <QColor>
#include <QFont>
#include <QRectF>

#include "app/noteviews/staff/layout/engraving.h"
#include "app/shell/notation/staff_metrics.h"

class QPainter;

namespace lumarok::staff {

qreal PointsToPixels(int points, int dots_per_inch);
// The music font at that many points on a device of that resolution.
StaffMetrics MetricsAt(const MusicFont& font, int points, int dots_per_inch);
// What all text around the music is set in.
QFont ScoreFont(int pixels, QFont::Weight weight, bool italic = false);

// Puts engraved notation on the screen or on paper, in the painter's present coordinates. What lies
// outside the painter's clipping is skipped.
class NotationPainter {
 public:
  NotationPainter(QPainter& painter, const StaffMetrics& metrics);

  // The note that is being edited comes out grey.
  void Paint(const Engraving& engraving, std::optional<NoteId> highlight = std::nullopt);
  void Paint(std::span<const Mark> marks, std::optional<NoteId> highlight = std::nullopt);

 private:
  bool Shows(const QRectF& rect) const { return !visible_ || visible_->intersects(rect); }

  void Draw(const PlacedGlyph& glyph, const QColor& ink);
  void Draw(const Bar& bar, const QColor& ink);
  void Draw(const Dot& dot, const QColor& ink);
  void Draw(const Tie& tie, const QColor& ink);
  void Draw(const Text& text, const QColor& ink);
  void FillSmoothly(const QPainterPath& path, const QColor& ink);

  QPainter& painter_;
  const StaffMetrics& metrics_;
  const QFont label_font_;
  const QFont tuplet_font_;
  std::optional<QRectF> visible_;
};

}  // namespace lumarok::staff
