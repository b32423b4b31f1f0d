/*
 * Walks all voices in step with one cursor each and compares neighbours wherever their slots start
 * together. A rest that a neighbour can stand for is marked as shared, and the slots beside it
 * have their rest level adjusted. No slot is removed or resized.
 */
#include "app/noteviews/staff/model/shared_rests.h"

#include <algorithm>

#include "app/noteviews/staff/model/voice_cursor.h"

namespace lumarok::staff {
namespace {

// Both are at slots that start together.
bool CanHideBehind(const VoiceCursor& rest, VoiceCursor other) {
  if (!rest.Slot().IsRest()) return false;
  if (other.Slot().IsRest() && other.End() == rest.End()) return true;
  // A rest of a quarter or more can also hide behind several slots that together end exactly with
  // it. `other` is a copy, so the caller's cursor stays in place.
  if (rest.Slot().length < kQuarter) return false;
  while (other.End() < rest.End()) other.Advance();
  return other.End() == rest.End();
}

void Hide(int hidden, const std::vector<VoiceCursor>& cursors) {
  const VoiceCursor& rest = cursors[hidden];
  rest.Slot().shared = true;
  for (int voice = 0; voice < std::ssize(cursors); ++voice) {
    if (cursors[voice].Start() != rest.Start()) continue;
    const int closes_up = voice > hidden ? 1 : 0;
    for (VoiceCursor at = cursors[voice]; !at.AtEnd() && at.Start() < rest.End(); at.Advance()) {
      NoteSlot& slot = at.Slot();
      if (slot.shared) continue;
      // The first hidden rest sets the level from the voice's index, and later ones only lower it:
      // for voice 2, hiding voice 0 gives 1, then hiding voice 1 gives 0.
      slot.rest_level = (slot.shared_rest_count == 0 ? voice : slot.rest_level) - closes_up;
      ++slot.shared_rest_count;
    }
  }
}

// Answers the voice whose slot now stands for that of `upper`.
int ShareRestPair(int lower, int upper, const std::vector<VoiceCursor>& cursors) {
  if (CanHideBehind(cursors[lower], cursors[upper])) {
    Hide(lower, cursors);
  } else if (CanHideBehind(cursors[upper], cursors[lower])) {
    Hide(upper, cursors);
    return lower;
  }
  return upper;
}

}  // namespace

void MarkSharedRests(Voices& voices) {
  if (voices.size() < 2) return;
  std::vector<VoiceCursor> cursors;
  for (Voice& voice : voices) cursors.emplace_back(voice);

  // Only the first cursor is tested for its end, so the voices must be equally long.
  for (int time = 0; !cursors.front().AtEnd();) {
    int shown = 0;
    for (int upper = 1; upper < std::ssize(cursors); ++upper) {
      const bool together = cursors[upper - 1].Start() == time && cursors[upper].Start() == time;
      shown = together ? ShareRestPair(shown, upper, cursors) : upper;
    }
    time = std::ranges::min(cursors, {}, &VoiceCursor::End).End();
    for (VoiceCursor& cursor : cursors) {
      if (cursor.End() == time) cursor.Advance();
    }
  }
}

}  // namespace lumarok::staff
