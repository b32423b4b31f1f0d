/*
 * Runs the steps that turn played voices into written ones: each voice is rounded to the grid, its
 * chords are optionally lengthened to the beat, and then chords and rests are cut into values that
 * one symbol can show. Chords are cut after the filling, since filling changes their lengths.
 */
#include "app/noteviews/staff/model/measure_finishing.h"

#include <set>

#include "app/noteviews/staff/model/note_values.h"
#include "app/noteviews/staff/model/rhythm.h"
#include "app/noteviews/staff/model/shared_rests.h"
#include "app/noteviews/staff/model/voice_order.h"
#include "app/noteviews/staff/model/voice_packing.h"

namespace lumarok::staff {
namespace {

// An accidental holds for its step in its own voice, until the key's own note comes back.
void ResolveAccidentals(Voice& voice) {
  std::set<int> altered_steps;
  for (NoteSlot& slot : voice) {
    for (Chord& chord : slot.chords) {
      for (StaffNote& note : chord) {
        // For a sharp, the same sharp, then the key's own note twice, this gives true, false,
        // true, false: inserting succeeds once, and erasing finds the step once.
        note.shows_accidental = note.written.implied
                                    ? altered_steps.erase(note.written.step) > 0
                                    : altered_steps.insert(note.written.step).second;
      }
    }
  }
}

}  // namespace

Voices FinishStaffMeasure(const TickVoices& played, const Meter& meter, const Grid& grid,
                          bool fill) {
  Voices voices;
  for (const TickVoice& voice : played.Voices()) {
    voices.push_back(NormaliseRhythm(voice, meter, grid, fill));
  }
  PackVoices(voices, meter);
  if (fill) {
    for (Voice& voice : voices) FillToBeats(voice, meter);
    PackVoices(voices, meter);
  }
  SplitWritableValues(voices, SlotKind::Chord, meter);
  PackVoices(voices, meter);
  OrderVoices(voices);
  SplitWritableValues(voices, SlotKind::Rest, meter);
  MarkSharedRests(voices);
  // Cutting a chord copies its notes with all their flags, so accidentals set any earlier would be
  // repeated on the tied pieces.
  for (Voice& voice : voices) ResolveAccidentals(voice);
  return voices;
}

}  // namespace lumarok::staff
