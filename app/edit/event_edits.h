#pragma once

#include <cstdint>
#include <functional>

#include <qezseq.h>

#include "app/shell/engine/song_access.h"

// What the editing commands do to the events of a stream. Ranges include both ends.
namespace lumarok {

class Document;
class Tally;

using EventEdit = std::function<void(EventRecord&)>;

inline bool AnyEvent(const EventRecord&) {
  return true;
}

// The number of current and selected tracks that have a stream,
int CountSelection(const Document& document);
// and of their events in a range.
int64_t CountSelection(const Document& document, uint32_t from, uint32_t thru);

// Changes the events that `takes` accepts; false when there is none. The stream is in time order
// afterwards, and also whenever the tally lets the views repaint.
bool EditEvents(HSTREAM stream, uint32_t from, uint32_t thru, const EventTest& takes,
                const EventEdit& edit, Tally& tally);

}  // namespace lumarok
