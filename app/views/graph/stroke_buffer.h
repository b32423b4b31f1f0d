#pragma once

#include <optional>
#include <vector>

#include <QPoint>

namespace lumarok {

// What a pencil or an eraser has drawn: a height for each pixel column that it has touched.
class StrokeBuffer {
 public:
  // What becomes of the columns that a fast pointer skips.
  enum class Gaps { LeftEmpty, Filled };

  StrokeBuffer(int width, int max_y, Gaps gaps);

  // The nearest point that can be drawn.
  QPoint Clamp(QPoint point) const;
  void AddPoint(QPoint point);
  void AddLine(QPoint anchor, QPoint end);

  bool Empty() const { return highest_ < lowest_; }
  int Lowest() const { return lowest_; }
  int Highest() const { return highest_; }
  int MaxY() const { return max_y_; }
  std::optional<int> YAt(int column) const { return columns_[column]; }
  // From left to right, the points at which the height changes.
  std::vector<QPoint> Steps() const;

 private:
  void Set(int column, int y);

  std::vector<std::optional<int>> columns_;
  int max_y_;
  Gaps gaps_;
  int lowest_;
  int highest_ = -1;
  std::optional<QPoint> last_;
};

}  // namespace lumarok
