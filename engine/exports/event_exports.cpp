/*
 * Reads and edits a stream's events through a cursor, `position`, which is kept in the stream and
 * so is shared by all callers with that handle. SEQGETEVT leaves the cursor where it is; SEQNXTEVT
 * and SEQSEEK move it. Edits made here that shift events to other indexes are reported to the
 * real-time core before the stream is let go, and range edits are handed to the stream operations.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/operations/stream_edits.h"

using namespace qez;

namespace {

void InsertAtPosition(HSTREAM handle, Stream& stream, const EventRecord& event) {
  // The cursor stays, so the new event becomes the current one, and repeated inserts without a
  // seek come out in reverse order.
  stream.events.Insert(stream.position, event);
  TheEngine().realtime.EventInserted(handle, stream.position);
}

}  // namespace

uint32_t SEQSTREAMLEN(HSTREAM handle) {
  return WithStream(handle, [](Stream& stream) { return stream.events.Size(); });
}

uint32_t SEQSTREAMDUR(HSTREAM handle) {
  return WithStream(handle, [](Stream& stream) { return stream.events.LastTime(); });
}

uint32_t SEQTELL(HSTREAM handle) {
  return WithStream(handle, [](Stream& stream) { return stream.position; });
}

uint16_t SEQEOS(HSTREAM handle) {
  // Negated twice so that a bad handle, for which WithStream gives false, reads as the end and
  // stops a client's loop.
  return !WithStream(handle, [](Stream& stream) { return !stream.AtEnd(); });
}

uint32_t SEQSEEK(HSTREAM handle, SeekOrigin whence, int32_t offset) {
  return WithStream(handle, [&](Stream& stream) { return stream.Seek(whence, offset); });
}

uint16_t SEQNXTEVT(HSTREAM handle) {
  return WithStream(handle, [](Stream& stream) {
    stream.Seek(SeekOrigin::Current, 1);
    return !stream.AtEnd();
  });
}

uint16_t SEQGETEVT(HSTREAM handle, EventRecord* event) {
  return WithStream(handle, [&](Stream& stream) {
    if (!event || stream.AtEnd()) return false;
    *event = stream.events[stream.position];
    return true;
  });
}

uint16_t SEQGETEVTCOPY(HSTREAM handle, EventRecord* event) {
  // Once SEQGETEVT succeeds, `event` is filled and not null. The payload is copied after the lock
  // is released.
  return SEQGETEVT(handle, event) &&
         WithEngine([&](Engine& engine) { return engine.kinds.CopyPayloads(std::span(event, 1)); });
}

uint32_t SEQEVTATTIMEGE(HSTREAM handle, uint32_t tick) {
  return WithStream(handle, [&](Stream& stream) { return stream.events.FirstAtOrAfter(tick); });
}

uint32_t SEQEVTATTIMEGT(HSTREAM handle, uint32_t tick) {
  return WithStream(handle, [&](Stream& stream) { return stream.events.FirstAfter(tick); });
}

uint16_t SEQMEASHASEVTS(HSTREAM handle, uint16_t measure) {
  return WithStream(handle, [&](Stream& stream) {
    const MeterMap& meters = TheEngine().songs.Find(SequenceOf(handle))->meters;
    // Finds the first event from the measure's start on, then converts its time back. If the hit
    // for measure 3 lies in 5, then 3 is empty.
    const uint32_t first = stream.events.FirstAtOrAfter(meters.ToTick({.measure = measure}));
    return first < stream.events.Size() &&
           meters.ToMbt(stream.events[first].Time()).measure == measure;
  });
}

uint16_t SEQPUTEVT(HSTREAM handle, const EventRecord* event) {
  return WithStream(handle, [&](Stream& stream) {
    if (!event) return false;
    if (stream.AtEnd()) {
      InsertAtPosition(handle, stream, *event);
    } else {
      // Overwriting moves no other event to a new index, so the core is not told.
      stream.events[stream.position] = *event;
    }
    return true;
  });
}

uint16_t SEQINSEVT(HSTREAM handle, const EventRecord* event) {
  return WithStream(handle, [&](Stream& stream) {
    if (event) InsertAtPosition(handle, stream, *event);
    return event != nullptr;
  });
}

uint16_t SEQDELEVT(HSTREAM handle) {
  const uint32_t index = SEQTELL(handle);
  // The range stops before its second index: cursor 4 gives 4 to 5, a single event.
  return WithEngine([&](Engine& engine) { return DeleteRange(engine, handle, index, index + 1); });
}

uint32_t SEQMOVEEVT(HSTREAM handle, uint32_t tick) {
  return WithStream(handle, [&](Stream& stream) -> uint32_t {
    if (stream.AtEnd()) return 0;
    const uint32_t old_index = stream.position;
    stream.MoveEvent(tick);
    if (stream.position != old_index) {
      // A move is told as a deletion and then an insertion, because the new index counts the list
      // without the old entry. Moving from 2 to 5 reports 2, then 5.
      TheEngine().realtime.EventDeleted(handle, old_index);
      TheEngine().realtime.EventInserted(handle, stream.position);
    }
    return stream.position;
  });
}

uint16_t SEQINSERTRANGE(HSTREAM destination, uint32_t index, HSTREAM source) {
  return WithEngine(
      [&](Engine& engine) { return InsertRange(engine, destination, index, source); });
}

uint32_t SEQDELETERANGE(HSTREAM handle, uint32_t first, uint32_t end) {
  // A bad handle also has length 0 and ends here. Otherwise the answer is 1 when the range was
  // deleted and `first` when it was not.
  if (SEQSTREAMLEN(handle) == 0) return 0;
  return WithEngine(
      [&](Engine& engine) { return DeleteRange(engine, handle, first, end) ? 1 : first; });
}

uint32_t SEQDISPLACELATER(HSTREAM handle, uint32_t from_tick, uint32_t ticks) {
  return WithStream(handle, [&](Stream& stream) {
    const uint32_t first = stream.DisplaceLater(from_tick, ticks);
    TheEngine().realtime.EventsRearranged(handle);
    return first;
  });
}

uint32_t SEQDISPLACEEARLIER(HSTREAM handle, uint32_t from_tick, uint32_t ticks) {
  return WithStream(handle, [&](Stream& stream) {
    stream.DisplaceEarlier(from_tick, ticks);
    TheEngine().realtime.EventsRearranged(handle);
    return ticks != 0;
  });
}

uint16_t SEQTEMPORALSORT(HSTREAM handle) {
  return WithStream(handle, [&](Stream& stream) {
    stream.events.SortByTime();
    TheEngine().realtime.EventsRearranged(handle);
    return true;
  });
}
