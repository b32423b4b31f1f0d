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

void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru) {
  const EventRange range = EventsBetween(stream, from, thru);
  SEQDELETERANGE(stream, range.FirstIndex(), range.EndIndex());
}

// In runs and from the back, so that the indexes still to come stay as they are.
void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru, const EventTest& takes) {
  const EventRange range = EventsBetween(stream, from, thru);
  uint32_t run_end = range.EndIndex();
  for (uint32_t index = run_end; index-- > range.FirstIndex();) {
    if (takes(*EventAt(stream, index))) continue;
    if (index + 1 < run_end) SEQDELETERANGE(stream, index + 1, run_end);
    run_end = index;
  }
  SEQDELETERANGE(stream, range.FirstIndex(), run_end);
}

}  // namespace lumarok
