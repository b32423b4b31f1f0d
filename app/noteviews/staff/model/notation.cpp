/*
 * Holds the arithmetic behind the notation types: which meters can be written, how ticks round to
 * the grid, how chords stay sorted, and how much room a measure's shortest value asks for.
 */
#include "app/noteviews/staff/model/notation.h"

#include <algorithm>
#include <bit>

namespace lumarok::staff {
namespace {

constexpr int kLongestMeasure = 127;
constexpr int kShortestBeatLog2 = 5;

}  // namespace

// Takes plain or dotted note values, never 0. A dotted eighth, 6, counts as 4, and 8 / 4 = 2 has
// one trailing zero bit: one flag.
int FlagCount(int value) {
  return value >= kQuarter ? 0 : std::countr_zero(unsigned(kQuarter / Undotted(value)));
}

std::optional<Meter> NotatedMeter(MeterWord word) {
  if (BeatsOf(word) == 0 || UnitLog2Of(word) > kShortestBeatLog2) return std::nullopt;
  const Meter meter{BeatsOf(word), kWhole >> UnitLog2Of(word)};
  // 15/4 has 120 units and passes; 16/4 has 128 and does not.
  if (meter.Length() > kLongestMeasure) return std::nullopt;
  return meter;
}

bool CanNotateMeters(HSEQ sequence) {
  for (uint16_t index = 0; index < SEQGETMETERMAPLEN(sequence); ++index) {
    uint16_t measure = 0;
    if (!NotatedMeter(SEQGETMETERATIX(sequence, index, &measure))) return false;
  }
  return true;
}

int Grid::ToUnits(int ticks) const {
  return (ticks + HalfQuantum()) / Quantum() * QuantumUnits();
}

// Multiplied out to avoid fractions. At 480 ticks a quarter and a quantum of 120, 160 ticks give
// (7680 + 1920) / 3840 = 2 steps, or 4 units: a triplet eighth.
int Grid::ToTripletUnits(int ticks) const {
  const int step = kPlainBase * Quantum();  // In 48ths of a tick.
  return (kTripletBase * ticks + step / 2) / step * QuantumUnits();
}

Grid Grid::FittedTo(const Meter& meter) const {
  Grid fitted = *this;
  while (fitted.QuantumUnits() > meter.Length()) ++fitted.shift;
  return fitted;
}

void AddToChord(Chord& chord, const StaffNote& note) {
  const auto step_of = [](const StaffNote& other) { return other.written.step; };
  chord.insert(std::ranges::lower_bound(chord, note.written.step, {}, step_of), note);
}

void AddToChord(Chord& chord, const Chord& notes) {
  for (const StaffNote& note : notes) AddToChord(chord, note);
}

bool HasSecond(const Chord& chord) {
  return std::ranges::adjacent_find(chord, AreNeighbours) != chord.end();
}

// Needs the voices to be filled in, since a staff without any does not pass as an empty measure.
bool MeasureSlot::HasNotes() const {
  return !std::ranges::all_of(staves, IsEmptyMeasure, &StaffMeasure::voices);
}

int MeasureSlot::ShortestValue() const {
  int shortest = meter.Length();
  std::vector<int> with_seconds;
  for (const StaffMeasure& staff : staves) {
    for (const Voice& voice : staff.voices) {
      for (const NoteSlot& slot : voice) {
        const int value = slot.IsTriplet() ? slot.Value() / 2 : slot.Value();
        shortest = std::min(shortest, value);
        if (std::ranges::any_of(slot.chords, HasSecond)) with_seconds.push_back(value);
      }
    }
  }
  // Halves at most once, because no value in the list is below the first minimum.
  for (const int value : with_seconds) {
    if (value == shortest) shortest /= 2;
  }
  return shortest;
}

}  // namespace lumarok::staff
