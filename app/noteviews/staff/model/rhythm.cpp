/*
 * Rounds one played voice to written lengths that add up to the measure, then can lengthen its
 * chords into the rests behind them. The reader walks the played slots once, trying a triplet at
 * each place before a plain slot. Lengths are differences between rounded ends and the position
 * reached so far, so rounding errors do not pile up. A chord that rounds to nothing is still kept,
 * by borrowing time or by joining a neighbour.
 */
#include "app/noteviews/staff/model/rhythm.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace lumarok::staff {
namespace {

class RhythmReader {
 public:
  RhythmReader(const TickVoice& played, const Meter& meter, const Grid& grid, bool fill)
      : played_(played), length_(meter.Length()), grid_(grid), fill_(fill) {}

  Voice Read() {
    while (next_ < played_.size()) {
      if (!TakeTriplet()) TakePlain();
    }
    // A voice with no slots at all becomes one rest that fills the measure.
    if (position_ < length_) written_.push_back({length_ - position_});
    return std::move(written_);
  }

 private:
  // A chord that may be one of a triplet, and the last slot that counts as part of it.
  struct Candidate {
    size_t chord;
    size_t last;
  };

  int Plain(size_t slot) const { return std::min(length_, grid_.ToUnits(played_[slot].end)); }
  int Triplet(size_t slot) const {
    return std::min(length_ * kTripletBase / kPlainBase, grid_.ToTripletUnits(played_[slot].end));
  }
  // Tells a triplet from plain notes: the end is an odd number of quanta on the plain grid but an
  // even number on the triplet grid. With 480 ticks a quarter and a quantum of 2 units, 160 ticks
  // round to 2 plain and 4 triplet units.
  bool EndsOnTripletOnly(size_t slot) const {
    return (Plain(slot) & grid_.QuantumUnits()) && !(Triplet(slot) & grid_.QuantumUnits());
  }

  std::optional<std::array<Candidate, kTripletNotes>> NextThreeChords() const;
  bool TakeTriplet();
  void TakePlain();
  void KeepVanishingChord(const Chord& notes);
  void Write(NoteSlot slot);

  const TickVoice& played_;
  const int length_;
  const Grid grid_;
  const bool fill_;
  size_t next_ = 0;
  int position_ = 0;
  Voice written_;
  Chord carried_;  // From a first chord that had no room, to the slot after it.
};

auto RhythmReader::NextThreeChords() const -> std::optional<std::array<Candidate, kTripletNotes>> {
  std::array<Candidate, kTripletNotes> chords;
  size_t slot = next_;
  for (Candidate& chord : chords) {
    if (slot == played_.size() || played_[slot].IsRest()) return std::nullopt;
    // When filling, a rest right behind a chord is taken as part of it, so short triplet notes are
    // still recognised.
    const bool takes_rest = fill_ && slot + 1 < played_.size() && played_[slot + 1].IsRest();
    chord = {slot, slot + takes_rest};
    slot = chord.last + 1;
  }
  return chords;
}

bool RhythmReader::TakeTriplet() {
  const auto chords = NextThreeChords();
  if (!chords) return false;
  const auto [first, second, third] = *chords;
  const int value = Triplet(first.last) - position_ * kTripletBase / kPlainBase;
  if (value < kSixteenth || value > kHalf || !std::has_single_bit(unsigned(value))) return false;

  const int end = Triplet(first.last) + 2 * value;
  // Three values of 48 make two of 32, so the triplet is 2 * value long and must start on a
  // multiple of that. Ends at 4, 8 and 12 from position 0 give value 4, end 12 and a slot of
  // length 8.
  if (position_ % (2 * value) != 0 || Triplet(second.last) != end - value ||
      !EndsOnTripletOnly(first.last) || !EndsOnTripletOnly(second.last) ||
      Triplet(third.last) < end || Triplet(third.chord) > end) {
    return false;
  }
  Write({2 * value,
         {played_[first.chord].notes, played_[second.chord].notes, played_[third.chord].notes}});
  // A rest that outlasts the triplet is still to be written.
  next_ = Triplet(third.last) > end ? third.last : third.last + 1;
  return true;
}

void RhythmReader::TakePlain() {
  const size_t slot = next_++;
  // The barline need not lie on the grid.
  const int end = next_ == played_.size() ? length_ : Plain(slot);
  const Chord& notes = played_[slot].notes;
  // A rest that rounds to nothing just disappears.
  if (end <= position_) {
    if (!notes.empty()) KeepVanishingChord(notes);
  } else if (notes.empty()) {
    Write({end - position_});
  } else {
    Write({end - position_, {notes}});
  }
}

void RhythmReader::KeepVanishingChord(const Chord& notes) {
  const int quantum = grid_.QuantumUnits();
  if (written_.empty()) {
    // The next slot exists: the last one runs to the barline and so cannot vanish at position 0.
    // If it lasts more than a quantum, this chord takes one from it; otherwise the chord waits to
    // join it.
    if (played_[next_].end - played_[next_ - 1].end > grid_.Quantum()) {
      Write({quantum, {notes}});
    } else {
      AddToChord(carried_, notes);
    }
    return;
  }
  NoteSlot& previous = written_.back();
  // The time comes out of the previous slot, so 8 becomes 6 and 2 with a quantum of 2. The
  // position stays the same, which is why this does not go through Write.
  if (previous.length > quantum && !previous.IsTriplet()) {
    previous.length -= quantum;
    written_.push_back({quantum, {notes}});
    return;
  }
  // The previous slot has no quantum to spare or is a triplet, so the notes join its last chord; a
  // rest turns into a chord.
  if (previous.IsRest()) previous.chords.emplace_back();
  AddToChord(previous.chords.back(), notes);
}

void RhythmReader::Write(NoteSlot slot) {
  if (!carried_.empty()) {
    if (slot.IsRest()) slot.chords.emplace_back();
    AddToChord(slot.chords.front(), std::exchange(carried_, {}));
  }
  position_ += slot.length;
  written_.push_back(std::move(slot));
}

}  // namespace

Voice NormaliseRhythm(const TickVoice& played, const Meter& meter, const Grid& grid, bool fill) {
  return RhythmReader(played, meter, grid, fill).Read();
}

void FillToBeats(Voice& voice, const Meter& meter) {
  int position = 0;
  for (size_t i = 0; i + 1 < voice.size(); position += voice[i++].length) {
    NoteSlot& chord = voice[i];
    NoteSlot& rest = voice[i + 1];
    if (chord.IsRest() || chord.IsTriplet() || !rest.IsRest()) continue;
    const int past_beat = (position + chord.length) % meter.beat_units;
    // With quarter beats, a chord of 2 at position 8 ends 2 past the beat and takes up to 6 from
    // the rest. The sum of both stays the same, so the voice still fills its measure.
    const int taken = std::min(rest.length, past_beat == 0 ? 0 : meter.beat_units - past_beat);
    chord.length += taken;
    rest.length -= taken;
    if (rest.length == 0) voice.erase(voice.begin() + i + 1);
  }
}

}  // namespace lumarok::staff
