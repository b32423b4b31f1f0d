/*
 * Converts between pixels and ticks or values, and works out where a scroll action leads on each
 * axis. The scroll methods change nothing themselves: they return the new position for the caller
 * to store.
 */
#include "app/views/graph/axes.h"

#include <algorithm>

namespace lumarok {
namespace {

constexpr int kPixelsPerQuarter = 120;  // At full zoom.
constexpr int kPercent = 100;
constexpr int64_t kFarthestPixel = 32767;
constexpr int kLeastPixelsPerBeat = 8;

}  // namespace

int TimeAxis::WidthOf(int64_t ticks) const {
  // At 480 ticks a quarter and 50 percent, 960 ticks make 240 pixels at full zoom, hence 120. The
  // product is taken in 64 bits and capped before it is narrowed.
  return static_cast<int>(
      std::min(ticks * kPixelsPerQuarter / ppq * xres / kPercent, kFarthestPixel));
}

uint32_t TimeAxis::TicksIn(int pixels) const {
  return static_cast<uint32_t>(int64_t{pixels} * kPercent / xres * ppq / kPixelsPerQuarter);
}

uint32_t TimeAxis::TickAt(int x) const {
  return left_time + TicksIn(std::max(x, 0));
}

// Each of the four divisions between a pixel and a tick can lose a little.
uint32_t TimeAxis::LastTickAt(int x) const {
  return TickAt(x + 2) + 1;
}

bool TimeAxis::HasRoomForBeats() const {
  // At 480 ticks a quarter, a pixel may cover at most 60 ticks.
  return static_cast<int>(TicksIn(1)) <= ppq / kLeastPixelsPerBeat;
}

uint32_t TimeAxis::LeftTimeAfter(ScrollCode code) const {
  const uint32_t beat = ppq;
  const uint32_t page = TicksIn(3 * width / 4);
  switch (code) {
    case ScrollCode::LineUp:
      return left_time >= beat ? left_time - beat : left_time;
    case ScrollCode::LineDown:
      return left_time + beat;
    case ScrollCode::PageUp:
      return left_time - std::min(page, left_time);
    case ScrollCode::PageDown:
      return left_time + page;
    case ScrollCode::Top:
      return 0;
    case ScrollCode::Bottom:
      return RightTime();
    case ScrollCode::Thumb:
      break;
  }
  return left_time;
}

int ValueAxis::TopAfter(ScrollCode code, int thumb) const {
  const int lowest = std::min(span, max);
  switch (code) {
    case ScrollCode::LineUp:
      return std::min(top + unit, max);
    case ScrollCode::LineDown:
      // A top that is already below the lowest stays where it is, as scrolling down must not raise
      // it.
      return std::max(top - unit, std::min(top, lowest));
    case ScrollCode::PageUp:
      return std::min(top + span, max);
    case ScrollCode::PageDown:
      return std::max(top - span, lowest);
    case ScrollCode::Top:
      return max;
    case ScrollCode::Bottom:
      return lowest;
    case ScrollCode::Thumb:
      return std::clamp(max - thumb, lowest, max);
  }
  return top;
}

std::vector<ValueRule> ValueAxis::Rules(int spacing, int anchor) const {
  const int step = spacing * unit;
  std::vector<ValueRule> rules;
  // Starts at the first value in step at or below the top: with top 100, step 30 and anchor 0,
  // that is 90, then 60 and 30. Zero is left to the line below, so it is never ruled twice.
  for (int value = top - (top - anchor) % step; value > 0 && top - value <= span; value -= step) {
    rules.push_back({YOf(value), value});
  }
  if (top <= span) rules.push_back({YOf(0), 0});
  return rules;
}

}  // namespace lumarok
