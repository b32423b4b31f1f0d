/*
 * Checks which height a stroke leaves in each column, drawn freehand or as a line.
 */
#include "app/views/graph/stroke_buffer.h"

#include <gtest/gtest.h>

namespace lumarok {
namespace {

using Heights = std::vector<int>;
constexpr int kNone = -1;

Heights HeightsOf(const StrokeBuffer& buffer) {
  Heights heights;
  for (int x = buffer.Lowest(); x <= buffer.Highest(); ++x) {
    heights.push_back(buffer.YAt(x).value_or(kNone));
  }
  return heights;
}

Heights Freehand(StrokeBuffer::Gaps gaps, const std::vector<QPoint>& path) {
  StrokeBuffer buffer(6, 50, gaps);
  for (const QPoint point : path) buffer.AddPoint(point);
  return HeightsOf(buffer);
}

TEST(StrokeBuffer, AGapIsLeftEmptyOrFilledFromItsLeftEnd) {
  using enum StrokeBuffer::Gaps;
  EXPECT_EQ(Freehand(LeftEmpty, {{1, 10}, {4, 20}}), (Heights{10, kNone, kNone, 20}));
  EXPECT_EQ(Freehand(Filled, {{1, 10}, {4, 20}}), (Heights{10, 10, 10, 20}));
  // Points are held to columns 0 to 5 and heights 0 to 50. Although this stroke runs from right to
  // left, the gap takes the height of its left end, 0.
  EXPECT_EQ(Freehand(Filled, {{99, 99}, {-9, -9}}), (Heights{0, 0, 0, 0, 0, 50}));
}

TEST(StrokeBuffer, ALineRoundsTowardsItsAnchor) {
  StrokeBuffer buffer(6, 50, StrokeBuffer::Gaps::LeftEmpty);
  // The far end is first brought to column 0, so the line falls by 2 over three columns. 9.33 and
  // 8.67 are rounded up, towards the 10 of the anchor, and give 10 and 9.
  buffer.AddLine({3, 10}, {-5, 8});
  EXPECT_EQ(HeightsOf(buffer), (Heights{8, 9, 10, 10}));
  // A run of equal heights is one step at its first column, so column 3 has none.
  EXPECT_EQ(buffer.Steps(), (std::vector<QPoint>{{0, 8}, {1, 9}, {2, 10}}));
}

}  // namespace
}  // namespace lumarok
