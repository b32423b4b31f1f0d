/*
 * Copies a range of the song into a new Scrap, and removes such a range from the song.
 * CopyMaterial gives the tracks to edit their slots, fills them with events and then copies the
 * chosen maps. RemoveMaterial takes the same request and goes through the same tracks and maps.
 * IsTaken decides for both, so a filtered cut removes the events that were copied and leaves the
 * others.
 */
#include "app/edit/scrap/copying.h"

#include "app/edit/editor.h"
#include "app/edit/tally.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

bool IsTaken(const Editor& editor, const CopyRequest& request, const EventRecord& event) {
  return !request.use_filter ||
         editor.filters.limit.EventPassesFilter(editor.shell.document.CurrentSequence(), event);
}

void CopyEvents(const Editor& editor, const CopyRequest& request, HSTREAM stream, HSTREAM slot,
                Tally& tally) {
  uint32_t count = 0;
  for (auto [index, event] : EventsBetween(stream, request.from, request.thru)) {
    // Counted before the filter is asked, because the tally's total is made without regard to the
    // filter.
    tally.AddEvent();
    if (!IsTaken(editor, request, event)) continue;
    // A program-defined event needs a copy of its own from the engine, which is read at the
    // stream's position, hence the seek. If the insert below fails, no slot has taken that copy
    // over, so it is released here before the throw.
    if (event.IsProgramDefined()) {
      SEQSEEK(stream, SeekOrigin::Start, index);
      OrOutOfMemory(SEQGETEVTCOPY(stream, &event));
    }
    // Times in the scrap count from the start of the range: with from at 480, an event at 600 is
    // stored at 120.
    event.SetTime(event.Time() - request.from);
    if (InsertEventAt(slot, count++, event)) continue;
    if (event.IsProgramDefined()) SEQCALLEVENTPROC(KindMessage::Release, &event, 0);
    throw std::bad_alloc();
  }
}

// True when an entry starts in the range.
bool CopyMaps(HSEQ song, const CopyRequest& request, Scrap& scrap, Tally& tally) {
  bool any_found = false;
  const auto copy = [&](auto copy_map, auto from, auto thru) {
    tally.Add();
    uint16_t found = 0;
    OrOutOfMemory(copy_map(song, scrap.sequence, from, thru, false, false, &found));
    any_found |= found != 0;
  };
  if (request.material.tempos) copy(SEQTEMPOCOPY, request.from, request.thru);
  if (request.material.meters) {
    const uint16_t first = SEQTICK2MEAS(song, request.from);
    const uint16_t last = SEQTICK2MEAS(song, request.thru);
    // Both ends count: measures 4 through 7 make 4. A value above 0 also marks the scrap as
    // holding meters.
    scrap.measures = last - first + 1;
    copy(SEQMETERCOPY, first, last);
  }
  if (request.material.markers) copy(SEQMARKERCOPY, request.from, request.thru);
  return any_found;
}

void RemoveEvents(const Editor& editor, const CopyRequest& request, HSTREAM stream) {
  if (request.use_filter) {
    DeleteEvents(stream, request.from, request.thru,
                 [&](const EventRecord& event) { return IsTaken(editor, request, event); });
  } else {
    DeleteEvents(stream, request.from, request.thru);
  }
  const uint32_t end = request.thru + 1;
  // The events in the range must be gone before the later ones move into their place. For 960
  // through 1919, end is 1920 and the shift is 960, so an event at 1920 lands on 960.
  if (request.delete_hole) SEQDISPLACEEARLIER(stream, end, end - request.from);
}

// The markers go first: other tempos would carry locked ones into the range or out of it.
void RemoveMaps(HSEQ song, const CopyRequest& request) {
  const auto cut = [&](auto copy_map, auto from, auto thru) {
    copy_map(song, 0, from, thru, true, request.delete_hole, nullptr);
  };
  if (request.material.markers) cut(SEQMARKERCOPY, request.from, request.thru);
  if (request.material.tempos) {
    cut(SEQTEMPOCOPY, request.from, request.thru);
    SEQSORTMARKERS(song, 0, 0);
  }
  if (request.material.meters) {
    // To close the gap the engine wants the measure that moves up, not the last one that goes.
    const uint32_t last_tick = request.delete_hole ? request.thru + 1 : request.thru;
    // For a cut of measures 4 through 6 this passes 4 and 7 when the gap is closed, and 4 and 6
    // when it stays open.
    cut(SEQMETERCOPY, SEQTICK2MEAS(song, request.from), SEQTICK2MEAS(song, last_tick));
  }
}

}  // namespace

bool CoversWholeMeasures(HSEQ song, uint32_t from, uint32_t thru) {
  // The range includes thru, so the tick after it must start a measure. With measures of 1920
  // ticks, 0 through 1919 qualifies and 0 through 1920 does not.
  return IsMeasureStart(song, from) && IsMeasureStart(song, thru + 1);
}

std::unique_ptr<Scrap> CopyMaterial(const Editor& editor, const CopyRequest& request,
                                    Tally& tally) {
  const Document& document = editor.shell.document;
  auto scrap = std::make_unique<Scrap>();
  scrap->sequence = OwnedSequence::Beside(document.CurrentSequence());
  scrap->length = request.thru - request.from + 1;

  if (request.material.events) {
    for (const int track : document.TracksToEdit()) {
      const HSTREAM slot = OrOutOfMemory(SEQCREATESTREAM(scrap->sequence, 0, 0));
      // The slot is entered before its events are copied, so a track with nothing to take still
      // leaves a blank slot.
      scrap->slots[track] = slot;
      SEQCLONESTREAMPARAMS(slot, document.StreamOf(track));
      CopyEvents(editor, request, document.StreamOf(track), slot, tally);
    }
  }
  const bool any_entry = CopyMaps(document.CurrentSequence(), request, *scrap, tally);
  return any_entry || !scrap->slots.empty() ? std::move(scrap) : nullptr;
}

void RemoveMaterial(const Editor& editor, const CopyRequest& request) {
  const Document& document = editor.shell.document;
  if (request.material.events) {
    for (const int track : document.TracksToEdit()) {
      RemoveEvents(editor, request, document.StreamOf(track));
    }
  }
  RemoveMaps(document.CurrentSequence(), request);
}

}  // namespace lumarok
