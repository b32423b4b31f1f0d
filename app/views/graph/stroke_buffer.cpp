/*
 * Records a stroke as one height per pixel column, from single points or a straight line, and
 * reduces it to the places where the height changes.
 */
#include "app/views/graph/stroke_buffer.h"

#include <algorithm>

namespace lumarok {

// At least one column exists, so Clamp has a valid range. Lowest beyond highest marks the empty
// buffer.
StrokeBuffer::StrokeBuffer(int width, int max_y, Gaps gaps)
    : columns_(std::max(width, 1)), max_y_(max_y), gaps_(gaps), lowest_(columns_.size()) {}

QPoint StrokeBuffer::Clamp(QPoint point) const {
  return {std::clamp<int>(point.x(), 0, columns_.size() - 1), std::clamp(point.y(), 0, max_y_)};
}

void StrokeBuffer::AddPoint(QPoint point) {
  point = Clamp(point);
  if (last_ && gaps_ == Gaps::Filled) {
    const auto [left, right] = std::ranges::minmax({*last_, point}, {}, &QPoint::x);
    // Skipped columns take the height of the left point: (2, 10) and (6, 4) fill columns 3 to 5
    // with 10, whichever came first.
    for (int column = left.x() + 1; column < right.x(); ++column) Set(column, left.y());
  }
  Set(point.x(), point.y());
  last_ = point;
}

void StrokeBuffer::AddLine(QPoint anchor, QPoint end) {
  anchor.setX(Clamp(anchor).x());
  const QPoint run = Clamp(end) - anchor;
  for (int step = std::min(run.x(), 0); step <= std::max(run.x(), 0); ++step) {
    // From (2, 10) to (6, 4), step 1 gives 10 + 1 * -6 / 4 = 9. A line within one column would
    // divide by zero, so it takes the anchor's height.
    Set(anchor.x() + step, anchor.y() + (run.x() == 0 ? 0 : step * run.y() / run.x()));
  }
}

std::vector<QPoint> StrokeBuffer::Steps() const {
  std::vector<QPoint> steps;
  for (int column = lowest_; column <= highest_; ++column) {
    const std::optional<int> y = columns_[column];
    // Untouched columns are passed over: heights 5, none, 5, 7 give two points.
    if (y && (steps.empty() || steps.back().y() != *y)) steps.emplace_back(column, *y);
  }
  return steps;
}

void StrokeBuffer::Set(int column, int y) {
  columns_[column] = y;
  lowest_ = std::min(lowest_, column);
  highest_ = std::max(highest_, column);
}

}  // namespace lumarok
