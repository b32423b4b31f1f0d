/*
 * Sorts the notes of one staff into voices whose slots adjoin and together fill the measure, each
 * voice starting as a single rest. A note joins a chord, takes part of a rest or cuts off the end
 * of a chord; if no voice allows that, a new one is opened. Times within half a grid quantum count
 * as equal.
 */
#include "app/noteviews/staff/model/tick_voices.h"

#include <algorithm>

namespace lumarok::staff {

TickVoices::TickVoices(int measure_ticks, const Grid& grid, bool trim)
    : measure_ticks_(measure_ticks), grid_(grid), trim_(trim), voices_{{{measure_ticks}}} {}

void TickVoices::AddNoteToStaff(int start, int end, const StaffNote& note) {
  for (TickVoice& voice : voices_) {
    if (PlaceNoteInVoice(voice, start, end, note)) return;
  }
  PlaceNoteInVoice(voices_.emplace_back(TickVoice{{measure_ticks_}}), start, end, note);
}

// A chord that is tied over the barline must go on reaching it.
bool TickVoices::CanTrim(const TickSlot& slot, int slot_start, int note_start) const {
  const int length = slot.end - slot_start;
  const int overlap = slot.end - note_start;
  // The overlap must stay under half of a short slot, or a quarter of a long one plus half a
  // quantum. With a quantum of 120 and a slot of 480, that is 180 ticks.
  return trim_ && !slot.IsRest() && overlap * 4 < std::min(length, 2 * grid_.Quantum()) + length &&
         std::ranges::none_of(slot.notes, &StaffNote::tied_to_next);
}

bool TickVoices::PlaceNoteInVoice(TickVoice& voice, int start, int end,
                                  const StaffNote& note) const {
  const int slack = grid_.HalfQuantum();
  auto slot = std::ranges::find_if(voice, [&](const TickSlot& s) { return s.end > start + slack; });
  if (slot == voice.end()) return false;
  const bool is_first = slot == voice.begin();
  const int slot_start = is_first ? 0 : std::prev(slot)->end;
  const bool starts_with_slot = slot_start + slack > start;
  const bool ends_with_slot = end + slack >= slot->end;

  if (ends_with_slot && CanTrim(*slot, slot_start, start)) {
    // The last slot's end is kept, so that the voice still reaches the barline.
    const int new_end = std::next(slot) == voice.end() ? slot->end : end;
    slot->end = start;
    voice.insert(std::next(slot), {new_end, {note}});
    return true;
  }
  if (end >= slot->end + slack) return false;
  if (!slot->IsRest()) {
    if (!starts_with_slot || !ends_with_slot) return false;
    AddToChord(slot->notes, note);
    return true;
  }

  if (!starts_with_slot) {
    slot = std::next(voice.insert(slot, {start}));
  } else if (!is_first) {
    // The slot before is stretched or shortened to meet the note, since a slot's start is stored
    // only as its neighbour's end.
    std::prev(slot)->end = start;
  }
  if (!ends_with_slot) slot = voice.insert(slot, {end});
  slot->notes = {note};
  return true;
}

}  // namespace lumarok::staff
