#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/noteviews/staff/model/notation.h"
#include "app/noteviews/staff/model/score.h"
#include "app/shell/notation/signatures.h"

namespace lumarok::staff {

// Where in the song a line of staves begins.
struct WindowStart {
  uint32_t tick = 0;
  bool at_measure_start = true;  // The line opens with clefs and keys.
};

// What stands between a barline and the first note after it.
struct MeasureHeader {
  bool starts_system = false;
  bool shows_meter = false;
  std::vector<KeySignature> keys;  // By staff.

  // The room for each of its parts, from left to right; 0 for one that is not there.
  int ClefWidth(const StaffMetrics& metrics) const;
  int KeyWidth(const StaffMetrics& metrics) const;
  int MeterWidth(const StaffMetrics& metrics) const;
  int Width(const StaffMetrics& metrics) const;
};

// A measure with its place on the line.
struct SpacedMeasure : MeasureSlot {
  MeasureHeader header;
  int left = 0;  // Where its header begins, half a notehead after the barline.
  int x = 0;     // Of its first beat.
  int head_width = 0;
  int spacing_divisor = 1;  // A 32nd gets this fraction of two noteheads.
  int room_after = 0;       // From its end to the next measure's first beat.

  // How far `length` units of that base reach.
  int Advance(int length, int base = kPlainBase) const;
  int Right() const { return x + Advance(meter.Length()); }
  // Where a note at that many ticks from the barline is written.
  int QuantisedX(int ticks, int base = kPlainBase) const;
};

// The measures of one line of staves. The last is the first that does not fit, or else the ninth.
struct MeasureWindow {
  StaffMetrics metrics;
  std::vector<StaffPlace> staves;
  std::vector<SpacedMeasure> measures;
  int scroll_x = 0;  // What lies at the left edge.
  int width = 0;

  bool StartsSystem() const { return measures.front().header.starts_system; }
  const SpacedMeasure* MeasureAt(uint32_t tick) const;
};

// From the top line of one staff to that of the next.
int StaffDistance(const StaffMetrics& metrics);

MeasureWindow BuildMeasureWindow(const Score& score, const StaffMetrics& metrics, WindowStart start,
                                 int width);

}  // namespace lumarok::staff
