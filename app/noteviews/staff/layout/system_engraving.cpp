/*
 * Engraves a whole window: first the frame, then the music of each staff in each measure. A
 * MeasureEngraver lays out one voice at a time and draws its chords and rests, then its beams,
 * then its tuplet numbers. Chords leave the stems of beamed notes to the beam step. Marks and
 * noteheads go into the same Engraving, where the owner set before a sign ties it to its note.
 */
#include "app/noteviews/staff/layout/system_engraving.h"

#include <algorithm>

#include "app/noteviews/staff/layout/beams.h"
#include "app/noteviews/staff/layout/staff_engraver.h"
#include "app/noteviews/staff/layout/voice_layout.h"

namespace lumarok::staff {
namespace {

// Heads that are too close take turns on the two sides of the stem.
enum class Side { Usual, Left, Right };

// Only entries next to each other are compared, so the chord must be sorted by pitch. Three
// neighbouring notes come out as Left, Right, Left, and a fourth as Right.
std::vector<Side> SidesOf(const Chord& chord) {
  std::vector<Side> sides(chord.size(), Side::Usual);
  for (size_t i = 1; i < chord.size(); ++i) {
    if (!AreNeighbours(chord[i - 1], chord[i])) continue;
    if (sides[i - 1] == Side::Right) {
      sides[i] = Side::Left;
    } else {
      sides[i - 1] = Side::Left;
      sides[i] = Side::Right;
    }
  }
  return sides;
}

// One staff of one measure.
class MeasureEngraver {
 public:
  MeasureEngraver(const Score& score, const MeasureWindow& window, int measure, int staff,
                  Engraving& engraving)
      : score_(score),
        measure_(window.measures[measure]),
        measure_index_(measure),
        staff_(staff),
        track_(score.staves.TrackOfStaff(staff).track),
        voices_(measure_.staves[staff].voices),
        engraver_(window.metrics, window.staves[staff], engraving.music),
        heads_(engraving.heads) {}

  void Engrave() {
    // A measure without notes gets a single rest, however many voices it has.
    if (IsEmptyMeasure(voices_)) return EngraveMeasureRest();
    for (int voice = 0; voice < std::ssize(voices_); ++voice) {
      EngraveVoice(
          LayOutVoice(measure_, staff_, voice, engraver_.StaffClef(), score_.options.beam_rests));
    }
  }

 private:
  void EngraveMeasureRest();
  void EngraveVoice(const VoiceLayout& layout);
  void EngraveChord(const Symbol& symbol, int room_after);
  void EngraveTriplet(const TripletGroup& group, std::span<const Symbol> symbols);

  const Score& score_;
  const SpacedMeasure& measure_;
  const int measure_index_;
  const int staff_;
  const int track_;
  const Voices& voices_;
  StaffEngraver engraver_;
  std::vector<Notehead>& heads_;
};

void MeasureEngraver::EngraveMeasureRest() {
  const Meter& meter = measure_.meter;
  // With x at 100, Right() at 292 and a head of 12, the rest starts at 196 - 18 = 178.
  engraver_.AddMeasureRest((measure_.x + measure_.Right()) / 2 - 3 * measure_.head_width / 2,
                           meter.Length() >= 2 * kWhole && meter.beat_units == kHalf);
}

void MeasureEngraver::EngraveVoice(const VoiceLayout& layout) {
  for (const Symbol& symbol : layout.symbols) {
    if (symbol.chord) {
      // A tie from the last chord has to cross the next measure's header to reach its first beat;
      // within the measure the symbol's own advance is enough.
      EngraveChord(symbol, &symbol == &layout.symbols.back() ? measure_.room_after : 0);
    } else if (!symbol.hidden) {
      engraver_.AddRest(symbol.x, symbol.RestStep(engraver_.StaffClef()), symbol.value);
    }
  }
  for (const SymbolGroup& beam : layout.beams) {
    EngraveBeamGroup(engraver_, beam, layout.SymbolsOf(beam), track_);
  }
  for (const TripletGroup& group : layout.triplets) EngraveTriplet(group, layout.SymbolsOf(group));
}

void MeasureEngraver::EngraveChord(const Symbol& symbol, int room_after) {
  const Chord& chord = *symbol.chord;
  const StaffMetrics& metrics = engraver_.Metrics();
  const bool up = symbol.stem_up;
  const int width = metrics.WidthOf(HeadGlyph(symbol.value));
  // The two heads overlap by the thickness of the stem, which runs between them. With a head of
  // 12, a line of 1 and x at 100, an upward stem at 111 has heads at 100 and 111; a downward one
  // at 100 has them at 89 and 100.
  const int shift = (symbol.value < kWhole ? metrics.head : width) - metrics.line;
  const int left_of_stem = up ? symbol.x : symbol.x - shift;
  // A single voice has its ties on the side away from the stems; with more voices they go the same
  // way as the stems.
  const bool ties_above = voices_.size() == 1 ? !up : up;
  const std::vector<Side> sides = SidesOf(chord);

  for (size_t i = 0; i < chord.size(); ++i) {
    const StaffNote& note = chord[i];
    const int step = note.written.step;
    // The two heads of a second stand together between their accidentals and their dots.
    const bool in_second = sides[i] != Side::Usual;
    const int leftmost = in_second ? left_of_stem : symbol.x;
    const int rightmost = in_second ? left_of_stem + shift : symbol.x;
    const int x = sides[i] == Side::Right ? rightmost : leftmost;

    engraver_.SetOwner(NoteId{track_, note.event_index});
    heads_.push_back({engraver_.AddHead(x, step, symbol.value), staff_, measure_index_, note,
                      symbol.value, symbol.base, symbol.position});
    if (note.shows_accidental) {
      // When both notes of a second have accidentals, the one of the left head moves out by a
      // notehead, as both are otherwise placed from the same x.
      const bool makes_way = sides[i] == Side::Left && i + 1 < chord.size() &&
                             sides[i + 1] == Side::Right && chord[i + 1].shows_accidental;
      engraver_.AddAccidental(leftmost - (makes_way ? metrics.head : 0), note.written);
    }
    if (IsDotted(symbol.value)) engraver_.AddDot(rightmost + width, engraver_.StepY(step));
    if (note.tied_to_next) {
      // The tie ends where the next symbol begins, shifted like the head it starts from.
      engraver_.AddTie(x + metrics.head, x + symbol.advance + room_after, step, ties_above);
    }
  }
  // The last head's owner must not stay in force here, or a shared stem would count as part of
  // that one note.
  engraver_.SetOwner(StemOwner(track_, chord));
  if (!symbol.beamed) {
    engraver_.AddFreeStem(symbol.x, chord.front().written.step, chord.back().written.step,
                          symbol.value, up);
  }
  engraver_.SetOwner(std::nullopt);
}

void MeasureEngraver::EngraveTriplet(const TripletGroup& group, std::span<const Symbol> symbols) {
  const auto stem_x = [&](const Symbol& symbol) {
    return engraver_.StemX(symbol.x, symbol.stem_up);
  };
  // StemEnd gets the group's outermost step, as it does for beams, so the number stands clear of
  // them.
  engraver_.AddTripletNumber(stem_x(symbols.front()), stem_x(symbols.back()),
                             engraver_.StemEnd(group.outer_step, group.above),
                             static_cast<int>(group.count), group.above, group.needs_bracket);
}

}  // namespace

Engraving EngraveSystem(const Score& score, const MeasureWindow& window, MeasureNumbers numbers,
                        Engraving spent) {
  // Clearing a vector keeps its capacity, and moving it hands that on. The old music_left is left
  // behind, so a line without clefs has no cut.
  spent.frame.clear();
  spent.music.clear();
  spent.heads.clear();
  Engraving engraving{.frame = std::move(spent.frame),
                      .music = std::move(spent.music),
                      .heads = std::move(spent.heads)};
  EngraveSystemFrame(score, window, numbers, engraving.frame);
  if (window.StartsSystem()) {
    // Two noteheads before the first beat still leave room for the accidentals there.
    engraving.music_left = window.measures.front().x - 2 * window.metrics.head;
  }
  for (int measure = 0; measure < std::ssize(window.measures); ++measure) {
    for (int staff = 0; staff < std::ssize(window.staves); ++staff) {
      MeasureEngraver(score, window, measure, staff, engraving).Engrave();
    }
  }
  return engraving;
}

}  // namespace lumarok::staff
