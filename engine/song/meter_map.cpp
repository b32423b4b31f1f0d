/*
 * Converts between ticks and measures through a list of meter changes that are positioned by
 * measure. The ticks and lengths in the entries are derived from the measures, the meters and the
 * resolution, so edits that change any of these must be followed by a recalculation before a
 * lookup by tick. Delete leaves that to its caller, while the other edits do it themselves.
 */
#include "engine/song/meter_map.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/song/ticks.h"

namespace qez {
namespace {

uint16_t TicksPerBeat(MeterWord meter, uint16_t ppq) {
  const int whole_note = 4 * ppq;
  const int unit_log2 = UnitLog2Of(meter);
  // At 96 ticks per quarter a whole note has 384, so a unit of log2 3 gets 48 and one of log2 9
  // gets 0. The test keeps the shift within the width of an int.
  return unit_log2 < std::numeric_limits<int>::digits ? whole_note >> unit_log2 : 0;
}

int64_t MeasureStart(const MeterEntry& entry, int64_t measure) {
  return entry.tick + (measure - entry.measure) * entry.ticks_per_measure;
}

// Just after the first entry has been deleted, a tick can lie before all entries.
uint32_t TicksSince(const MeterEntry& entry, uint32_t tick) {
  return tick - std::min(tick, entry.tick);
}

// Where the measure or beat that holds `tick` starts, given the length of one.
uint32_t StartOfPeriod(const MeterEntry& entry, uint32_t tick, uint32_t length) {
  return tick - TicksSince(entry, tick) % length;
}

}  // namespace

MeterMap::MeterMap(uint16_t ppq, int8_t key, MeterWord meter)
    : ppq_(ppq), changes_({.meter = meter, .key = key}) {
  // The first entry's lengths start at 0, and ToMbt divides by them.
  Recalculate();
}

void MeterMap::SetPpq(uint16_t ppq) {
  ppq_ = ppq;
  Recalculate();
}

bool MeterMap::IsUsable(MeterWord meter) const {
  return BeatsOf(meter) > 0 && TicksPerBeat(meter, ppq_) > 0;
}

size_t MeterMap::IndexAt(uint32_t tick) const {
  return LastAtOrBefore(Entries(), tick, &MeterEntry::tick);
}

void MeterMap::Set(uint32_t tick, int8_t key, MeterWord meter) {
  // An entry already starts at this measure, so it is replaced and a full map is no obstacle.
  Insert(At(tick).measure, key, meter);
}

bool MeterMap::Insert(uint16_t measure, int8_t key, MeterWord meter) {
  if (measure == 0) return false;
  const auto index = changes_.Put({.measure = measure, .meter = meter, .key = key});
  // An entry's tick depends on the entries before it, so those before `index` stay right.
  if (index) RecalculateFrom(*index);
  return index.has_value();
}

void MeterMap::Recalculate() {
  RecalculateFrom(0);
}

void MeterMap::RecalculateFrom(size_t index) {
  const std::span<MeterEntry> entries = changes_.Entries();
  // Deleting or cutting can leave a later entry in front. It then takes effect from the start of
  // the song.
  if (index == 0) entries[0].measure = 1;
  for (size_t i = index; i < entries.size(); ++i) {
    MeterEntry& entry = entries[i];
    // An unusable meter is kept as it is, since it may suit the next resolution. Until then its
    // beats last one tick, and its measures at least one beat.
    entry.ticks_per_beat = std::max<uint16_t>(TicksPerBeat(entry.meter, ppq_), 1);
    entry.ticks_per_measure = std::max<uint32_t>(BeatsOf(entry.meter), 1) * entry.ticks_per_beat;
    // Goes by the entry before, which must be worked out already. After four beats of 96 ticks
    // from measure 1, a change at measure 3 falls on tick 2 * 384 = 768.
    entry.tick = i == 0 ? 0 : Saturate<uint32_t>(MeasureStart(entries[i - 1], entry.measure));
  }
}

void MeterMap::SwapEntries(MeterMap& other) {
  std::swap(changes_, other.changes_);
  Recalculate();
  other.Recalculate();
}

bool MeterMap::CopyTo(MeterMap& destination, uint16_t from, uint16_t thru) {
  // Puts the first entry back at measure 1 if a Delete has removed the one there. Otherwise
  // nothing might be found in force at `from`.
  Recalculate();
  const bool fitted = changes_.CopyTo(destination.changes_, from, thru);
  destination.Recalculate();
  return fitted;
}

// Closing 3 to 5 takes out two measures, and a change at measure 5 moves to 3.
void MeterMap::Cut(uint16_t from, uint16_t thru, bool close_gap) {
  // The music of measure `thru` moves up to `from`, and has to keep the meter it starts with.
  changes_.Cut(from, close_gap ? thru - 1 : thru, close_gap);
  Recalculate();
}

bool MeterMap::Paste(const MeterMap& source, uint16_t at, uint16_t length, uint16_t count,
                     bool insert) {
  if (at == 0) return false;
  // Copies that went in before the list filled up stay, so the ticks are worked out even on
  // failure.
  const bool fitted = changes_.Paste(source.changes_, at, length, count, insert);
  Recalculate();
  return fitted;
}

// A beat or tick beyond its measure runs on into the next. With four beats of 96 ticks, measure 2,
// beat 3, tick 10 is 384 + 192 + 10 = 586, and ToMbt(586) gives the same position back.
uint32_t MeterMap::ToTick(Mbt position) const {
  const MeterEntry& entry = Entries()[IndexAtMeasure(position.measure)];
  const int64_t in_measure = (int64_t{position.beat} - 1) * entry.ticks_per_beat + position.tick;
  return Saturate<uint32_t>(MeasureStart(entry, position.measure) + in_measure);
}

Mbt MeterMap::ToMbt(uint32_t tick) const {
  const MeterEntry& entry = At(tick);
  const int64_t ticks = TicksSince(entry, tick);
  const int64_t in_measure = ticks % entry.ticks_per_measure;
  return {.measure = Saturate<uint32_t>(entry.measure + ticks / entry.ticks_per_measure),
          .beat = static_cast<uint16_t>(in_measure / entry.ticks_per_beat + 1),
          .tick = static_cast<uint16_t>(in_measure % entry.ticks_per_beat)};
}

uint32_t MeterMap::NextMeasure(uint32_t tick) const {
  // A tick on a bar line counts as the start of its measure, so the answer is the line after it.
  // Meter changes fall on bar lines, so the entry's own length reaches the next one.
  const MeterEntry& entry = At(tick);
  const int64_t start = StartOfPeriod(entry, tick, entry.ticks_per_measure);
  return Saturate<uint32_t>(start + entry.ticks_per_measure);
}

uint32_t MeterMap::PreviousMeasure(uint32_t tick) const {
  if (tick == 0) return 0;
  // Looking from one tick earlier steps back from a bar line, and uses the old meter where a new
  // one starts. With measures of 384 ticks, 768 gives 384 and 800 gives 768.
  const MeterEntry& entry = At(tick - 1);
  return StartOfPeriod(entry, tick - 1, entry.ticks_per_measure);
}

uint32_t MeterMap::NextBeat(uint32_t tick) const {
  const MeterEntry& entry = At(tick);
  const int64_t start = StartOfPeriod(entry, tick, entry.ticks_per_beat);
  return Saturate<uint32_t>(start + entry.ticks_per_beat);
}

uint32_t MeterMap::PreviousBeat(uint32_t tick) const {
  if (tick == 0) return 0;
  const MeterEntry& entry = At(tick - 1);
  return StartOfPeriod(entry, tick - 1, entry.ticks_per_beat);
}

}  // namespace qez
