/*
 * Rebuilds the voices from a single measure-long rest, offering each old chord to the new voices
 * in turn. A chord goes into a rest that covers it or merges with a matching chord, and a new
 * silent voice is added when none accepts it.
 */
#include "app/noteviews/staff/model/voice_packing.h"

#include <algorithm>
#include <utility>

#include "app/noteviews/staff/model/voice_cursor.h"

namespace lumarok::staff {
namespace {

// After true, `chord` has lost its notes.
bool PackChordIntoVoice(int position, NoteSlot& chord, Voice& voice) {
  VoiceCursor target(voice, position);
  const int end = position + chord.length;
  if (target.End() < end) return false;

  if (target.Slot().IsRest()) {
    target.CutRestAt(position);
    // With a rest of 96 and a chord of 24 at 24, the cut leaves 72 here, and 48 remain as a rest
    // after the chord.
    const int remainder = target.End() - end;
    target.Slot() = {chord.length, std::move(chord.chords)};
    if (remainder > 0) voice.insert(std::next(target.Place()), {remainder});
    return true;
  }
  NoteSlot& other = target.Slot();
  // Equal lengths suffice: the slot covers the chord's start and ends no earlier, so both must
  // start together.
  if (other.length != chord.length || other.IsTriplet() != chord.IsTriplet()) return false;
  for (size_t i = 0; i < chord.chords.size(); ++i) AddToChord(other.chords[i], chord.chords[i]);
  return true;
}

}  // namespace

void PackVoices(Voices& voices, const Meter& meter) {
  if (voices.size() < 2) return;
  const Voice silence = {{meter.Length()}};
  for (Voice& old : std::exchange(voices, Voices(1, silence))) {
    for (VoiceCursor cursor(old); !cursor.AtEnd(); cursor.Advance()) {
      if (cursor.Slot().IsRest()) continue;
      const auto takes_it = [&](Voice& voice) {
        return PackChordIntoVoice(cursor.Start(), cursor.Slot(), voice);
      };
      if (std::ranges::none_of(voices, takes_it)) takes_it(voices.emplace_back(silence));
    }
  }
}

}  // namespace lumarok::staff
