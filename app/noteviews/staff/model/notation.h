#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <qezseq.h>

#include "app/shell/text/music_text.h"

// What a measure says, before it has any size or place. Lengths and positions are in 32nd notes
// unless they are called ticks.
namespace lumarok::staff {

enum NoteValue : int {
  kThirtySecond = 1,
  kSixteenth = 2,
  kEighth = 4,
  kQuarter = 8,
  kHalf = 16,
  kWhole = 32,
  kDottedWhole = 48,
};

// The units to a whole note. A triplet eighth is 4 of 48, and is written as a plain one's 4 of 32.
inline constexpr int kPlainBase = 32;
inline constexpr int kTripletBase = 48;
inline constexpr int kTripletNotes = 3;

constexpr bool IsDotted(int value) {
  return value % 3 == 0;
}
constexpr int Undotted(int value) {
  return IsDotted(value) ? value * 2 / 3 : value;
}
// Or beams.
int FlagCount(int value);

struct Meter {
  int beats = 4;
  int beat_units = kQuarter;

  int Length() const { return beats * beat_units; }
  bool IsCompound() const { return beats % 3 == 0; }
  bool operator==(const Meter&) const = default;
};

// Nothing for a meter that cannot be written: too long, without beats, or with beats that are
// shorter than a 32nd.
std::optional<Meter> NotatedMeter(MeterWord meter);
bool CanNotateMeters(HSEQ sequence);

// What times are rounded to.
struct Grid {
  static constexpr int kFinestShift = 3;

  int ppq = kDefaultPpq;
  int shift = 2;  // 0 is quarter notes, and each further one halves them.

  int UnitTicks() const { return ppq / kQuarter; }
  int Quantum() const { return ppq >> shift; }
  int HalfQuantum() const { return ppq >> (shift + 1); }
  int QuantumUnits() const { return kQuarter >> shift; }

  int ToUnits(int ticks) const;
  int ToTripletUnits(int ticks) const;
  // A measure that is shorter than the quantum could hold no note, so it gets a finer grid.
  Grid FittedTo(const Meter& meter) const;
};

struct NotationOptions {
  int resolution_shift = 2;
  bool fill = true;  // Notes are lengthened to the next beat.
  bool trim = true;  // A note that only just overlaps the next one is cut.
  bool beam_rests = false;
};

// One notehead.
struct StaffNote {
  StaffStep written;
  uint32_t event_index = 0;
  bool tied_to_next = false;
  bool continues_tie = false;
  bool shows_accidental = false;
};

using Chord = std::vector<StaffNote>;  // From the lowest step up.

void AddToChord(Chord& chord, const StaffNote& note);
void AddToChord(Chord& chord, const Chord& notes);
// Whether two heads are too close to stand on the same side of the stem.
inline bool AreNeighbours(const StaffNote& lower, const StaffNote& upper) {
  return upper.written.step - lower.written.step <= 1;
}
bool HasSecond(const Chord& chord);

// A rest, a chord, or the three chords of a triplet, which stay together whatever is done to the
// voices.
struct NoteSlot {
  int length = 0;
  std::vector<Chord> chords;

  bool shared = false;        // A rest that is not drawn, since another voice stands for it.
  int shared_rest_count = 0;  // The voices that rest in that way meanwhile.
  int rest_level = 0;         // If there are any, this voice's place among the others.

  bool IsRest() const { return chords.empty(); }
  bool IsTriplet() const { return chords.size() == kTripletNotes; }
  // As each of its chords is written.
  int Value() const { return IsTriplet() ? length / 2 : length; }
};

using Voice = std::vector<NoteSlot>;  // Exactly fills its measure.
using Voices = std::vector<Voice>;    // The lowest first.

inline bool IsEmptyMeasure(const Voices& voices) {
  return voices.size() == 1 && voices.front().size() == 1 && voices.front().front().IsRest();
}

struct StaffMeasure {
  int key = 0;
  Voices voices;
};

struct MeasureSlot {
  int number = 1;
  uint32_t start = 0;  // In ticks.
  Meter meter;
  Grid grid;
  std::vector<StaffMeasure> staves;

  int Ticks() const { return meter.Length() * grid.UnitTicks(); }
  int BeatTicks() const { return meter.beat_units * grid.UnitTicks(); }
  bool HasNotes() const;
  // What needs the most room for its length; a chord with a second counts as half as long.
  int ShortestValue() const;
};

}  // namespace lumarok::staff
