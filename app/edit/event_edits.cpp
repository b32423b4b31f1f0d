#include "app/edit/event_edits.h"

#include <vector>

#include "app/edit/tally.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {

int CountSelection(const Document& document) {
  return static_cast<int>(document.TracksToEdit().size());
}

int64_t CountSelection(const Document& document, uint32_t from, uint32_t thru) {
  int64_t count = 0;
  for (const int track : document.TracksToEdit()) {
    count += EventsBetween(document.StreamOf(track), from, thru).Size();
  }
  return count;
}

bool EditEvents(HSTREAM stream, uint32_t from, uint32_t thru, const EventTest& takes,
                const EventEdit& edit, Tally& tally) {
  std::vector<IndexedEvent> changes;
  bool any_taken = false;
  bool any_moved = false;
  for (const auto& [index, event] : EventsBetween(stream, from, thru)) {
    tally.AddEvent();
    if (!takes(event)) continue;
    any_taken = true;
    EventRecord edited = event;
    edit(edited);
    if (edited != event) changes.push_back({index, edited});
    any_moved |= edited.Time() != event.Time();
  }

  for (const auto& [index, event] : changes) PutEventAt(stream, index, event);
  if (any_moved) SEQTEMPORALSORT(stream);
  return any_taken;
}

}  // namespace lumarok
