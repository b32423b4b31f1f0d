/*
 * Places measures one after another on a line, in coordinates where the first header starts at 0.
 * Each measure takes the width of its header and then that of its beats, and the window's scroll_x
 * says which coordinate lies at the left edge of the pane. BuildMeasureWindow works one header
 * ahead, because a measure also has to know the room between its end and the next first beat.
 */
#include "app/noteviews/staff/layout/measure_window.h"

#include <algorithm>

#include "app/noteviews/staff/model/measure_reader.h"

namespace lumarok::staff {
namespace {

constexpr int kSpacesAboveFirstStaff = 10;
constexpr int kSpacesPerStaff = 11;
constexpr int kTightestSpacing = 4;

// A change from 3 to 0 yields the old key marked as cancelled, since the new one has no signs to
// show. A change from 2 to -1 yields just the new key.
KeySignature KeyChange(int old_key, int new_key) {
  if (new_key == old_key) return {};
  return new_key != 0 ? KeySignature{new_key} : KeySignature{old_key, /*cancels=*/true};
}

MeasureHeader HeaderOf(const MeasureSlot& previous, const MeasureSlot& measure,
                       bool starts_system) {
  MeasureHeader header{starts_system, measure.number == 1 || measure.meter != previous.meter};
  for (size_t staff = 0; staff < measure.staves.size(); ++staff) {
    const int key = measure.staves[staff].key;
    header.keys.push_back(starts_system ? KeySignature{key}
                                        : KeyChange(previous.staves[staff].key, key));
  }
  return header;
}

std::vector<StaffPlace> LayoutStaves(const StaffList& list, const StaffMetrics& metrics) {
  std::vector<StaffPlace> staves;
  int top = kSpacesAboveFirstStaff * metrics.space;
  for (const StaffEntry& staff : list.Staves()) {
    staves.push_back({top, staff.clef});
    top += StaffDistance(metrics);
  }
  return staves;
}

int ScrollXFor(const SpacedMeasure& first, uint32_t tick, const StaffMetrics& metrics) {
  const int offset = std::min<int64_t>(tick - first.start, first.Ticks());
  // Whole beats are counted exactly and only the rest within the beat is quantised.
  const int beat_ticks = first.BeatTicks();
  const int position =
      offset / beat_ticks * first.meter.beat_units + first.grid.ToUnits(offset % beat_ticks);
  // Leave room for the widest accidental, or for a double barline.
  if (position != 0) {
    return first.x + first.Advance(position) - metrics.WidthOf(Glyph::DoubleFlat) - 1;
  }
  if (first.header.starts_system) return first.left;
  // Each part is divided by itself so that it rounds like the barlines in the frame. With a head
  // of 12 the barline is at left - 6, a second one at left - 10, and the edge at left - 12.
  return first.left - (metrics.head / 3 + metrics.head / 2 + metrics.head / 6);
}

bool Fits(const SpacedMeasure& measure, const MeasureWindow& window) {
  const int head = window.metrics.head;
  // What has to fit is the barline after the measure, or the first of a double one.
  return measure.Right() - head / 3 - head / 2 - window.scroll_x <= window.width;
}

}  // namespace

int MeasureHeader::ClefWidth(const StaffMetrics& metrics) const {
  return starts_system ? 2 * metrics.head + metrics.WidthOf(Glyph::BassClef) : 0;
}

int MeasureHeader::KeyWidth(const StaffMetrics& metrics) const {
  int glyphs = 0;
  // The widest signature counts for all staves, so that their first beats stay aligned.
  for (const KeySignature& key : keys) glyphs = std::max(glyphs, key.GlyphCount());
  return glyphs == 0 ? 0 : glyphs * metrics.WidthOf(Glyph::Sharp) + metrics.head / 2;
}

int MeasureHeader::MeterWidth(const StaffMetrics& metrics) const {
  return shows_meter ? 2 * metrics.head : 0;
}

int MeasureHeader::Width(const StaffMetrics& metrics) const {
  const int signatures = KeyWidth(metrics) + MeterWidth(metrics);
  return ClefWidth(metrics) + signatures + (signatures > 0 ? 2 : 1) * metrics.head;
}

int SpacedMeasure::Advance(int length, int base) const {
  // Multiplying before dividing keeps rounding errors from adding up: with a head of 11 and a
  // divisor of 4, three units reach 66 / 4 = 16, not 3 * 5 = 15.
  const int plain = length * 2 * head_width / spacing_divisor;
  return (plain * kPlainBase + base / 2) / base;
}

int SpacedMeasure::QuantisedX(int ticks, int base) const {
  const int position = base == kPlainBase ? grid.ToUnits(ticks) : grid.ToTripletUnits(ticks);
  // Quantising may round a late tick up, and the limit keeps it from passing the end of the
  // measure.
  return std::min(x + Advance(position, base), Right());
}

const SpacedMeasure* MeasureWindow::MeasureAt(uint32_t tick) const {
  const auto found = std::ranges::find_if(measures, [tick](const SpacedMeasure& measure) {
    // A tick right on a barline belongs to the measure that begins there.
    return tick >= measure.start && tick < measure.start + measure.Ticks();
  });
  return found == measures.end() ? nullptr : &*found;
}

int StaffDistance(const StaffMetrics& metrics) {
  return kSpacesPerStaff * metrics.space + 1;
}

MeasureWindow BuildMeasureWindow(const Score& score, const StaffMetrics& metrics, WindowStart start,
                                 int width) {
  const int first_measure = SEQTICK2MEAS(score.Sequence(), start.tick);
  MeasureReader reader(score, first_measure);
  MeasureWindow window{metrics, LayoutStaves(score.staves, metrics), {}, 0, width};
  MeasureHeader header =
      HeaderOf(reader.Slot(0), reader.Slot(1), start.at_measure_start || first_measure == 1);

  for (int slot = 1, left = 0;; ++slot) {
    SpacedMeasure& measure = window.measures.emplace_back(
        SpacedMeasure{reader.ReadNext(), header, left, left + header.Width(metrics), metrics.head});
    // This has to come before ScrollXFor, Fits and Right(), which all measure with it. A shortest
    // value of 2 gives divisor 2, so two units take two noteheads; from 4 upwards the divisor
    // stays 4.
    measure.spacing_divisor = std::clamp(measure.ShortestValue(), 1, kTightestSpacing);
    if (slot == 1) window.scroll_x = ScrollXFor(measure, start.tick, metrics);

    const bool is_last_slot = slot + 1 == kMeasureSlots;
    // The last slot has no successor to ask the reader for, so an empty header of one notehead
    // stands in.
    header = is_last_slot ? MeasureHeader{} : HeaderOf(measure, reader.Slot(slot + 1), false);
    measure.room_after = header.Width(metrics);
    if (is_last_slot || !Fits(measure, window)) return window;
    left = measure.Right();
  }
}

}  // namespace lumarok::staff
