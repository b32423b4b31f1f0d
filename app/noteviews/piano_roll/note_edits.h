#pragma once

#include <optional>

#include "app/shell/engine/song_access.h"

namespace lumarok {

// Where the note is now. A take may have been merged since it was found, so its old index counts
// only when the same note is still there.
std::optional<uint32_t> Relocate(HSTREAM stream, const IndexedEvent& note);

// Inserts `note` at `index`, and only then deletes the one at `old_index`, if there is one: when
// memory runs out, the user is told and the track is as it was.
void InsertNoteInPlaceOf(HSTREAM stream, uint32_t index, const EventRecord& note,
                         std::optional<uint32_t> old_index);

}  // namespace lumarok
