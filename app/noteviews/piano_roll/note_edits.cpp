/*
 * Finds a note again in a track that may have changed, and swaps it for one at another place.
 */
#include "app/noteviews/piano_roll/note_edits.h"

#include "app/shell/dialogs/message_boxes.h"

namespace lumarok {

std::optional<uint32_t> Relocate(HSTREAM stream, const IndexedEvent& note) {
  return EventAt(stream, note.index) == note.event ? note.index : FindEvent(stream, note.event);
}

void InsertNoteInPlaceOf(HSTREAM stream, uint32_t index, const EventRecord& note,
                         std::optional<uint32_t> old_index) {
  if (!InsertEventAt(stream, index, note)) return ErrorBoxId(StringId::OutOfMemory);
  // Insertion at 5 leaves an old index of 3 alone but shifts 5 to 6.
  if (old_index) DeleteEventAt(stream, *old_index < index ? *old_index : *old_index + 1);
}

}  // namespace lumarok
