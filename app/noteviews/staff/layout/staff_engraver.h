#pragma once

#include <optional>
#include <vector>

#include "app/noteviews/staff/layout/engraving.h"
#include "app/shell/notation/staff_metrics.h"

namespace lumarok::staff {

Glyph HeadGlyph(int value);

// Puts the single signs of notation on one staff. An x is the left edge of an ordinary notehead.
class StaffEngraver {
 public:
  StaffEngraver(const StaffMetrics& metrics, const StaffPlace& staff, std::vector<Mark>& marks)
      : metrics_(metrics), staff_(staff), marks_(marks) {}

  const StaffMetrics& Metrics() const { return metrics_; }
  Clef StaffClef() const { return staff_.clef; }
  qreal StepY(int step) const { return staff_.StepY(step, metrics_); }
  int StemX(int x, bool up) const { return up ? x + metrics_.head - metrics_.line : x; }
  // Of a stem whose outermost note is on `step`, and so the outer edge of a beam.
  int StemEnd(int step, bool up) const;

  // What is added from now on belongs to that note.
  void SetOwner(std::optional<NoteId> owner) { owner_ = owner; }

  // With its ledger lines. Answers where it can be pointed at.
  QRectF AddHead(int x, int step, int value);
  void AddAccidental(int x, const StaffStep& note);
  // After a sign that ends at `right`.
  void AddDot(int right, qreal y);
  void AddTie(int left, int right, int step, bool above);
  void AddStem(int x, int root_step, int end_y, bool up);
  // For a chord that has no beam: the stem and the flags that its value has, if any.
  void AddFreeStem(int x, int lowest_step, int highest_step, int value, bool up);
  // `level` 0 is the outermost.
  void AddBeam(int left, int right, int beam_line, int level, bool up);
  void AddRest(int x, int step, int value);
  void AddMeasureRest(int x, bool is_double_whole);
  // Beyond `y`, which is where the stems end.
  void AddTripletNumber(int left, int right, int y, int number, bool above, bool bracket);

 private:
  void Add(auto shape) { marks_.push_back({std::move(shape), owner_}); }
  void AddLedgerLine(int left, int right, int step);
  // The upper edge of the line that `step` is.
  int LineTop(int step) const;

  const StaffMetrics& metrics_;
  const StaffPlace staff_;
  std::vector<Mark>& marks_;
  std::optional<NoteId> owner_;
};

}  // namespace lumarok::staff
