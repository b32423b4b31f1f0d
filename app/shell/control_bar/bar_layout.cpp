/*
 * Turns a table of character cells into pixel rectangles for the bar's items, and decides where
 * the whole bar may dock or float. BarLayout holds nothing but an orientation and two font
 * measures; Size and Separators are worked out from ItemRect, so a change to the table carries
 * through to both. The free functions treat a state as a sum of bits, and need pointer and client
 * in the same coordinates.
 */
#include "app/shell/control_bar/bar_layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/shell/fonts.h"

namespace lumarok {
namespace {

constexpr int kFarSideBit = 0x1;
constexpr int kHorizontalBit = 0x10;
constexpr int kVerticalBit = 0x100;
constexpr int kFloatingBit = 0x1000;

constexpr int kRowsPerLine = 8;
constexpr int kCaptionGap = 2;
constexpr int kDockingReach = 16;
constexpr int kBandsPerClient = 8;
constexpr int kMarginsPerDesktop = 20;

// In characters across and eighths of a line down.
struct Places {
  QRect horizontal;
  QRect vertical;
};

// Indexed by BarItem, so the rows must keep the order of that enum. Play's {24, 12, 6, 15} covers
// columns 24 to 29 and rows 12 to 26; an empty rectangle leaves the item out of that orientation.
constexpr std::array<Places, kBarItemCount> kPlaces = {{
    {{1, 2, 16, 12}, {1, 2, 15, 12}},      // Now
    {{1, 16, 4, 10}, {}},                  // Frame rate
    {{5, 16, 12, 10}, {4, 16, 12, 10}},    // SMPTE
    {{18, 0, 18, 12}, {1, 30, 15, 12}},    // Scroll bar
    {{18, 12, 6, 15}, {1, 42, 5, 15}},     // Rewind
    {{24, 12, 6, 15}, {6, 42, 5, 15}},     // Play
    {{30, 12, 6, 15}, {11, 42, 5, 15}},    // Record
    {{37, 0, 4, 14}, {4, 62, 4, 14}},      // Loop
    {{37, 14, 4, 14}, {4, 76, 4, 14}},     // Overwrite
    {{41, 0, 4, 14}, {8, 62, 4, 14}},      // Step
    {{41, 14, 4, 14}, {8, 76, 4, 14}},     // Clock
    {{48, 2, 5, 8}, {1, 92, 4, 8}},        // "From"
    {{53, 2, 14, 10}, {1, 101, 14, 10}},   // From
    {{48, 14, 5, 8}, {1, 112, 4, 8}},      // "Thru"
    {{53, 14, 14, 10}, {1, 121, 14, 10}},  // Thru
    {{69, 2, 8, 10}, {1, 135, 8, 10}},     // Tempo
    {{77, 2, 2, 10}, {9, 135, 2, 10}},     // Its spinner
    {{69, 14, 5, 10}, {1, 147, 5, 10}},    // Three ratios
    {{74, 14, 5, 10}, {6, 147, 5, 10}},
    {{79, 14, 5, 10}, {11, 147, 5, 10}},
    {{69, 24, 5, 4}, {1, 157, 5, 4}},  // Their buttons
    {{74, 24, 5, 4}, {6, 157, 5, 4}},
    {{79, 24, 5, 4}, {11, 157, 5, 4}},
    {{86, 0, 12, 24}, {1, 166, 12, 32}},  // Meter and key
    {{100, 4, 6, 20}, {1, 200, 6, 20}},   // Panic
}};

}  // namespace

ControlBarState ToControlBarState(int bits) {
  if (!(bits & (kHorizontalBit | kVerticalBit))) return ControlBarState::Top;
  // Horizontal wins when both layout bits are set, and floating drops the far side: 0x1011 gives
  // 0x1010. Any input thus ends as one of the six enumerators.
  const int layout = bits & kHorizontalBit ? kHorizontalBit : kVerticalBit;
  return ControlBarState(layout | (bits & kFloatingBit ? kFloatingBit : bits & kFarSideBit));
}

bool IsFloating(ControlBarState state) {
  return static_cast<int>(state) & kFloatingBit;
}

Qt::Orientation OrientationOf(ControlBarState state) {
  return static_cast<int>(state) & kHorizontalBit ? Qt::Horizontal : Qt::Vertical;
}

BarLayout::BarLayout(const Fonts& fonts, Qt::Orientation orientation)
    : orientation_(orientation), column_width_(fonts.char_width), line_height_(fonts.line_height) {}

int BarLayout::CaptionHeight() const {
  return line_height_ * 2 / 3;
}

QRect BarLayout::ItemRect(int item) const {
  const Places& places = kPlaces.at(item);
  const QRect& cells = orientation_ == Qt::Horizontal ? places.horizontal : places.vertical;
  if (cells.isEmpty()) return {};

  // Both edges are scaled, so that neighbours meet exactly.
  const auto y_of = [this](int row) { return row * line_height_ / kRowsPerLine; };
  // With lines of 17 pixels, rows 14 and 24 lie at 29 and 51, so a ratio display is 22 high and
  // touches its button. Its 10 rows scaled alone would give 21 and leave a gap.
  const int top = y_of(cells.y());
  const QRect rect(cells.x() * column_width_, top, cells.width() * column_width_,
                   y_of(cells.y() + cells.height()) - top);
  const bool label = item == kFromLabel || item == kThruLabel;
  return rect.translated(label ? -column_width_ / 2 : 0, CaptionHeight() + kCaptionGap);
}

QSize BarLayout::Size() const {
  QRect all;
  // Null rectangles add nothing to the union. As the items begin at column 1, the extra column
  // below gives the right side the same margin.
  for (int item = 0; item < kBarItemCount; ++item) all |= ItemRect(item);
  return {all.x() + all.width() + column_width_, all.y() + all.height() + line_height_ / 2};
}

std::vector<QLine> BarLayout::Separators() const {
  if (orientation_ == Qt::Vertical) return {};
  std::vector<QLine> lines;
  for (const int item : {kFromLabel, kTempoDisplay, kMeterButton, kPanicButton}) {
    const int x = ItemRect(item).left() - column_width_;
    lines.emplace_back(x, ItemRect(kLoopButton).top(), x, ItemRect(kOverwriteButton).bottom());
  }
  return lines;
}

ControlBarState StateAfterDrop(ControlBarState state, const QRect& client, const QPoint& pointer) {
  using enum ControlBarState;
  const auto near = [](int a, int b) { return std::abs(a - b) <= kDockingReach; };
  // The distance tests look at one coordinate each; without this check a pointer far to the side,
  // but level with the top edge, would dock. Near a corner the top or bottom wins, being tested
  // first.
  if (client.marginsAdded(QMargins() + kDockingReach).contains(pointer)) {
    if (near(pointer.y(), client.top())) return Top;
    if (near(pointer.y(), client.bottom())) return Bottom;
    if (near(pointer.x(), client.left())) return Left;
    if (near(pointer.x(), client.right())) return Right;
  }
  return OrientationOf(state) == Qt::Horizontal ? FloatingHorizontal : FloatingVertical;
}

QRect DockingBand(ControlBarState docked, const QRect& client) {
  QRect band = client;
  if (OrientationOf(docked) == Qt::Horizontal) {
    band.setHeight(client.height() / kBandsPerClient);
  } else {
    band.setWidth(client.width() / kBandsPerClient);
  }
  // Moved, not resized: in a client 400 high the band for Bottom takes the last 50 rows.
  if (static_cast<int>(docked) & kFarSideBit) band.moveBottomRight(client.bottomRight());
  return band;
}

QPoint ReachablePosition(QRect bar, const QRect& desktop) {
  const QSize margin = desktop.size() / kMarginsPerDesktop;
  const QRect inner =
      desktop.adjusted(margin.width(), margin.height(), -margin.width(), -margin.height());
  // On a desktop of 1920 by 1080 the inner area starts at 96 across and 54 down. One shared pixel
  // is enough to leave the bar where it is.
  if (!bar.intersects(inner)) bar.moveCenter(desktop.center());
  return bar.topLeft();
}

}  // namespace lumarok
