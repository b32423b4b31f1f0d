#pragma once

#include <cstdint>
#include <vector>

#include <qezseq.h>

// The arithmetic of a graph: between pixels on one side, and ticks or values on the other.
namespace lumarok {

// On the time axis, up is left.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Top, Bottom, Thumb };

struct TimeAxis {
  static constexpr int kMinXres = 10;
  static constexpr int kMaxXres = 100;

  uint32_t left_time = 0;
  int xres = kMaxXres;  // The zoom, in percent.
  int ppq = kDefaultPpq;
  int width = 0;

  int WidthOf(int64_t ticks) const;
  int XOf(int64_t tick) const { return WidthOf(tick - left_time); }
  uint32_t TicksIn(int pixels) const;
  // What is left of the graph counts as its edge. The answer may be later than any event can be.
  uint32_t TickAt(int x) const;
  // No later tick is drawn at `x`.
  uint32_t LastTickAt(int x) const;
  // The first tick that is not in view.
  uint32_t RightTime() const { return TickAt(width); }
  bool Shows(uint32_t tick) const { return tick >= left_time && tick < RightTime(); }
  bool HasRoomForBeats() const;

  // The thumb goes by measures, which only the song knows; here it moves nothing.
  uint32_t LeftTimeAfter(ScrollCode code) const;
};

// A line across a graph, and the value that it stands for.
struct ValueRule {
  int y;
  int value;
};

struct ValueAxis {
  int top = 0;   // The value at the top edge.
  int max = 0;   // Values run from 0 to this.
  int unit = 1;  // Per pixel, or per row of keys.
  int span = 0;  // How much of the axis is in view.

  int ValueAt(int y) const { return top - unit * y; }
  int YOf(int value) const { return (top - value) / unit; }

  // `thumb` counts down from `max`.
  int TopAfter(ScrollCode code, int thumb = 0) const;
  // Those in view: one every `spacing` pixels, in step with the value `anchor`, and one at 0.
  std::vector<ValueRule> Rules(int spacing, int anchor = 0) const;
};

}  // namespace lumarok
