/*
 * Works out rectangles for tiled, cascaded and iconized windows from the area's size and a count.
 * The functions keep no state and move no window; the coordinates start at the area's top left
 * corner.
 */
#include "app/shell/view/arrangement.h"

#include <algorithm>
#include <cmath>

namespace lumarok {
namespace {

constexpr int kCascadeStep = 26;

// An area of 800 by 600 gives 1 + 600 / 3 / 26 = 8 positions. The leading 1 keeps the modulo in
// CascadePosition from dividing by zero in a tiny area.
int CascadeLength(const QSize& area) {
  return 1 + std::min(area.width(), area.height()) / 3 / kCascadeStep;
}

}  // namespace

std::vector<QRect> TiledRects(const QSize& area, int count, Tiling tiling) {
  // The layout is computed once, as for rows; for the other tiling the area is transposed here and
  // each rectangle is swapped back below.
  const QSize size = tiling == Tiling::Rows ? area : area.transposed();
  const int lanes = static_cast<int>(std::sqrt(count));
  std::vector<QRect> rects;
  for (int lane = 0; lane < lanes; ++lane) {
    const int left = size.width() * lane / lanes;
    const int width = size.width() * (lane + 1) / lanes - left;
    // Differences of running quotients spread the remainder without gaps: 7 windows in 2 lanes
    // give 3 and 4. There are never more lanes than windows, so cells is at least 1.
    const int cells = count * (lane + 1) / lanes - count * lane / lanes;
    for (int cell = 0; cell < cells; ++cell) {
      const int top = size.height() * cell / cells;
      const int height = size.height() * (cell + 1) / cells - top;
      rects.push_back(tiling == Tiling::Rows ? QRect(left, top, width, height)
                                             : QRect(top, left, height, width));
    }
  }
  return rects;
}

QPoint CascadePosition(const QSize& area, int index) {
  const int offset = index % CascadeLength(area) * kCascadeStep;
  return {offset, offset};
}

std::vector<QRect> CascadedRects(const QSize& area, int count) {
  // Each window is smaller by the largest offset, so the last position still fits: 7 * 26 = 182
  // leaves 618 by 418 of 800 by 600.
  const int spare = (CascadeLength(area) - 1) * kCascadeStep;
  std::vector<QRect> rects;
  for (int index = 0; index < count; ++index) {
    rects.emplace_back(CascadePosition(area, index), area - QSize(spare, spare));
  }
  return rects;
}

std::vector<QRect> IconRects(const QSize& area, int count, const QSize& icon) {
  // The inner limit avoids a division by zero, the outer one keeps one icon per row when the icon
  // is wider than the area.
  const int per_row = std::max(1, area.width() / std::max(1, icon.width()));
  std::vector<QRect> rects;
  for (int index = 0; index < count; ++index) {
    // Rows fill from the bottom up: with height 600 and icons 100 high, the first row is at 500
    // and the second at 400.
    const int top = area.height() - (index / per_row + 1) * icon.height();
    rects.emplace_back(QPoint(index % per_row * icon.width(), top), icon);
  }
  return rects;
}

}  // namespace lumarok
