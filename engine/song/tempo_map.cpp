/*
 * Converts between ticks and SMPTE frames under changing tempos. Each entry caches the time at
 * which it starts, so a conversion finds one entry and adds the part since then. Those times are
 * sums over all earlier entries, so edits here end by recalculating from the changed entry or from
 * the start. Time is kept multiplied by PPQ, and callers must pass the PPQ that the ticks are in.
 */
#include "engine/song/tempo_map.h"

#include <algorithm>

#include "engine/song/ticks.h"

namespace qez {
namespace {

// A late tick at a slow tempo, times a frame rate, needs more than 64 bits.
using Wide = unsigned __int128;

constexpr Wide kMicrosecondsPer100Seconds = 100'000'000;

Wide Divide(Wide dividend, Wide divisor, Rounding rounding) {
  // Relies on the enumerators being ordered with rounding down before Nearest and rounding up
  // after it. 5 / 4 gives 2, 1 and 1 for up, down and nearest.
  if (rounding > Rounding::Nearest) return (dividend + divisor - 1) / divisor;
  if (rounding < Rounding::Nearest) return dividend / divisor;
  return (dividend + divisor / 2) / divisor;
}

uint32_t Narrow(Wide value) {
  return static_cast<uint32_t>(std::min<Wide>(value, UINT32_MAX));
}

uint16_t ClampTempo(uint16_t tempo) {
  return std::clamp(tempo, kMinTempo, kMaxTempo);
}

uint64_t TimeUnder(const TempoEntry& entry, uint32_t tick) {
  // Just after the first entry has been deleted, a tick can lie before all entries.
  const uint64_t ticks = tick - std::min(tick, entry.tick);
  // At tempo 12000 a quarter lasts 500000 microseconds, so tick 960 has time 480000000; divided by
  // 480 PPQ that is one second.
  return entry.time + ticks * MicrosecondsPerQuarter(entry.tempo);
}

}  // namespace

TempoMap::TempoMap(uint16_t tempo) : changes_({.tempo = ClampTempo(tempo)}) {}

void TempoMap::Set(uint32_t tick, uint16_t tempo) {
  const size_t index = IndexAt(tick);
  changes_.Entries()[index].tempo = ClampTempo(tempo);
  RecalculateFrom(index);
}

bool TempoMap::Insert(uint32_t tick, uint16_t tempo) {
  const auto index = changes_.Put({.tick = tick, .tempo = ClampTempo(tempo)});
  if (index) RecalculateFrom(*index);
  return index.has_value();
}

void TempoMap::Recalculate() {
  RecalculateFrom(0);
}

void TempoMap::RecalculateFrom(size_t index) {
  const std::span<TempoEntry> entries = changes_.Entries();
  // Puts the first entry at tick 0 and time 0, also when it has just become the first through a
  // deletion.
  if (index == 0) entries[0] = {.tempo = entries[0].tempo};
  for (size_t i = std::max<size_t>(index, 1); i < entries.size(); ++i) {
    // Builds on the entry before, so the loop must run upward and entries before `index` must
    // already be right.
    entries[i].time = TimeUnder(entries[i - 1], entries[i].tick);
  }
}

void TempoMap::Rescale(uint16_t from_ppq, uint16_t to_ppq) {
  changes_.Move(0, [&](int64_t tick) { return RescaleTicks(tick, from_ppq, to_ppq); });
  // Times contain the PPQ as a factor, so all of them change even though the tempos do not.
  Recalculate();
}

bool TempoMap::CopyTo(TempoMap& destination, uint32_t from, uint32_t thru) {
  // The times may be stale after Delete, and the first entry may not be at tick 0.
  Recalculate();
  destination.TakeSmpteFormat(*this);
  const bool fitted = changes_.CopyTo(destination.changes_, from, thru);
  // Needed even when not everything fitted: copied times still count from the source's start.
  destination.Recalculate();
  return fitted;
}

void TempoMap::Cut(uint32_t from, uint32_t thru, bool close_gap) {
  changes_.Cut(from, thru, close_gap);
  Recalculate();
}

bool TempoMap::Paste(const TempoMap& source, uint32_t at, uint32_t length, uint16_t count,
                     bool insert) {
  TakeSmpteFormat(source);
  const bool fitted = changes_.Paste(source.changes_, at, length, count, insert);
  Recalculate();
  return fitted;
}

void TempoMap::TakeSmpteFormat(const TempoMap& source) {
  rate_ = source.rate_;
  frame_offset_ = source.frame_offset_;
}

void TempoMap::SetFrameOffset(uint32_t frame) {
  // The limit depends on the current rate, so set the rate first: 2591999 at 30 fps, 2589407 for
  // drop-frame.
  frame_offset_ = std::min(frame, rate_.ToFrame({.hours = kHoursPerDay}) - 1);
}

uint64_t TempoMap::TimeAt(uint32_t tick) const {
  return TimeUnder(At(tick), tick);
}

uint32_t TempoMap::TickToFrame(uint32_t tick, uint16_t ppq) const {
  const Wide scaled_time = Wide{TimeAt(tick)} * rate_.FramesPer100Seconds();
  // Tick 960 at 480 PPQ and tempo 12000, at 30 fps: 480000000 * 3000 / (100000000 * 480) = 30
  // frames past the offset.
  return Narrow(frame_offset_ +
                Divide(scaled_time, kMicrosecondsPer100Seconds * ppq, Rounding::Nearest));
}

uint32_t TempoMap::FrameToTick(uint32_t frame, uint16_t ppq, Rounding rounding) const {
  if (frame <= frame_offset_) return 0;
  // Times are multiplied by the rate rather than divided, so that only the result is rounded.
  const Wide rate = rate_.FramesPer100Seconds();
  const Wide scaled_time = (frame - frame_offset_) * kMicrosecondsPer100Seconds * ppq;
  // The quotient is rounded down, which cannot pick a wrong entry because entry times are whole
  // numbers.
  const TempoEntry& entry =
      Entries()[LastAtOrBefore(Entries(), scaled_time / rate, &TempoEntry::time)];
  // The type is unsigned, so the difference is held at 0 rather than left to wrap.
  const Wide since_entry = scaled_time - std::min(scaled_time, entry.time * rate);
  return Narrow(entry.tick +
                Divide(since_entry, MicrosecondsPerQuarter(entry.tempo) * rate, rounding));
}

}  // namespace qez
