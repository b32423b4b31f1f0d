#include "app/noteviews/staff/model/note_values.h"

#include <algorithm>

namespace lumarok::staff {
namespace {

// The longest doubling of a unit that fits into a length and that a position is a multiple of.
struct AlignedValue {
  AlignedValue(int unit, int position, int length) : value(unit), multiple(position / unit) {
    while (2 * value <= length && multiple % 2 == 0) {
      value *= 2;
      multiple /= 2;
    }
  }

  // Whether it ends on a multiple of four times itself: too strong a place to be written across.
  bool EndsOnStrongPlace() const { return multiple & 2; }

  int value;
  int multiple;  // The position, counted in `value`.
};

// Of whole groups of three beats.
int CompoundValue(int position, int length, SlotKind kind, const Meter& meter) {
  constexpr int kBeatsInThreeGroups = 9;
  const int group = 3 * meter.beat_units;
  const bool by_groups = kind == SlotKind::Rest && meter.beats == kBeatsInThreeGroups;
  length = std::min(length, (by_groups ? group : kDottedWhole) + 1);
  const AlignedValue aligned(group, position, length);
  const bool syncopates = kind == SlotKind::Chord && !aligned.EndsOnStrongPlace();
  return syncopates && 2 * aligned.value == length ? length : aligned.value;
}

bool IsOnBeat(int position, const Meter& meter) {
  return position % std::min<int>(meter.beat_units, kQuarter) == 0;
}

// Twice the value is too long, so all that can be added is a dot.
int ValueOrDotted(const AlignedValue& aligned, int position, int length, SlotKind kind,
                  const Meter& meter) {
  const int value = aligned.value;
  const int dotted = value + value / 2;
  if (dotted > length) return value;
  if (value > meter.beat_units) return aligned.multiple % 2 == 0 ? dotted : value;
  if (value < meter.beat_units) return IsOnBeat(position + value, meter) ? value : dotted;

  const bool ends_at_half =
      meter.beats % 4 == 0 && !meter.IsCompound() && position + value == meter.Length() / 2;
  const bool is_first_rest = kind == SlotKind::Rest && position == 0;
  return !ends_at_half && !is_first_rest && dotted == length ? dotted : value;
}

// There is room for twice the value, but the position is not a multiple of that.
int SyncopatedValue(const AlignedValue& aligned, int position, int length, SlotKind kind,
                    const Meter& meter) {
  const int value = aligned.value;
  const bool within_beat = 2 * value < meter.beat_units;
  if (within_beat ? IsOnBeat(position + value, meter)
                  : kind == SlotKind::Rest || aligned.EndsOnStrongPlace()) {
    return value;
  }
  if (length == 2 * value || length == 3 * value) return length;
  if (length < 3 * value) return value;
  const bool takes_three = within_beat ? !aligned.EndsOnStrongPlace() : value >= meter.beat_units;
  return takes_three ? 3 * value : value;
}

// Takes the first `length` off the slot.
NoteSlot CutOff(NoteSlot& slot, int length) {
  NoteSlot piece{length, slot.chords};
  slot.length -= length;
  if (slot.IsRest()) return piece;
  for (StaffNote& note : piece.chords.front()) note.tied_to_next = true;
  for (StaffNote& note : slot.chords.front()) note.continues_tie = true;
  return piece;
}

}  // namespace

int ChooseNoteValue(int position, int length, SlotKind kind, const Meter& meter) {
  const int beat = meter.beat_units;
  if (meter.IsCompound() && meter.beats > 3) {
    const int group = 3 * beat;
    if (position % group == 0 && length >= 2 * group) {
      return CompoundValue(position, length, kind, meter);
    }
    length = std::min(length, group - position % group);
  }
  const int limit = kind == SlotKind::Rest && meter.beats == 3 ? beat + beat / 2 : kDottedWhole;
  length = std::min(length, limit + 1);
  const AlignedValue aligned(kThirtySecond, position, length);
  return 2 * aligned.value > length ? ValueOrDotted(aligned, position, length, kind, meter)
                                    : SyncopatedValue(aligned, position, length, kind, meter);
}

void SplitWritableValues(Voices& voices, SlotKind kind, const Meter& meter) {
  if (IsEmptyMeasure(voices)) return;
  for (Voice& voice : voices) {
    int position = 0;
    for (auto slot = voice.begin(); slot != voice.end(); position += slot++->length) {
      if (slot->IsTriplet() || slot->IsRest() != (kind == SlotKind::Rest)) continue;
      const int value = ChooseNoteValue(position, slot->length, kind, meter);
      if (value < slot->length) slot = voice.insert(slot, CutOff(*slot, value));
    }
  }
}

}  // namespace lumarok::staff
