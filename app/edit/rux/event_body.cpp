#include "app/edit/rux/event_body.h"

#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/event_variables.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/view/view_manager.h"

namespace lumarok::rux {

// The body may change the selection and the range, so both are read anew for each track.
void EventBody::ForEachSelectedEvent(Interpreter& interpreter, Expression& body) {
  const Document& song = shell_.document;
  for (int track = 0; track < kTrackCount; ++track) {
    const HSTREAM stream = song.StreamOf(track);
    if (!stream || !song.IsCurrentOrSelected(track)) continue;
    const EventRange range = EventsBetween(stream, song.from, song.thru);
    walk_ = Walk{track, stream, range.FirstIndex(), range.EndIndex()};
    try {
      VisitEvents(interpreter, body);
    } catch (...) {
      FinishTrack();
      throw;
    }
    if (!FinishTrack()) ThrowRuxError(ErrorCode::OutOfMemory, "insert");
  }
}

void EventBody::VisitEvents(Interpreter& interpreter, Expression& body) {
  Walk& walk = *walk_;
  while (walk.index < walk.end) {
    const std::optional<EventRecord> event = EventAt(walk.stream, walk.index);
    if (!event) return;
    EventToVariables(*event, interpreter.Scope());
    interpreter.EvaluateExpression(body);
    if (std::exchange(walk.deleted, false)) {
      --walk.end;  // The next event has moved up to this index.
      continue;
    }
    EventRecord changed = *event;
    VariablesToEvent(changed, interpreter.Scope());
    // While the body waited, a take or the play list may have put another event here.
    if (changed != *event && EventAt(walk.stream, walk.index) == event) {
      PutEventAt(walk.stream, walk.index, changed);
    }
    ++walk.index;
  }
}

void EventBody::DeleteEvent() {
  if (!std::exchange(walk_->deleted, true)) DeleteEventAt(walk_->stream, walk_->index);
}

// False when an inserted event found no room.
bool EventBody::FinishTrack() {
  const Walk walk = *std::exchange(walk_, std::nullopt);
  const bool complete = std::ranges::all_of(walk.inserted, [&](const EventRecord& event) {
    return InsertEventAt(walk.stream, SEQSTREAMLEN(walk.stream), event);
  });
  SEQTEMPORALSORT(walk.stream);
  shell_.views.BroadcastViewNotify({ChangeCode::Events, walk.track});
  return complete;
}

}  // namespace lumarok::rux
