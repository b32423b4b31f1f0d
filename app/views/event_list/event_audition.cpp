/*
 * Plays one listed event by its type: notes through the held-note object, other channel events as
 * one MIDI message, and the rest through the engine's event procedure. Starting first stops
 * whatever was sounding.
 */
#include "app/views/event_list/event_audition.h"

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/program_events.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {

void EventAudition::Start(const std::optional<ListedEvent>& listed) {
  Stop();
  if (!listed) return MessageBeep();
  // A copy, because applying the track's parameters alters it.
  EventRecord event = listed->event;
  const HSTREAM stream = shell_.document.StreamOf(listed->track);
  if (event.IsNote()) {
    note_.Sound(stream, event);
  } else if (event.IsChannelEvent()) {
    const int port = ApplyTrackParams(stream, event);
    SEQTXMIDIMSG(port, event.Channel(), StatusByte(event.Kind()), event.data1, event.data2);
  } else if (!SEQCALLEVENTPROC(KindMessage::Play, &event, 0)) {
    // Leaves sounding_ empty, so a failed event does not count as sounding.
    return ErrorBox("Unknown error playing Special event", HelpFor(CommandId::ViewEventList));
  }
  sounding_ = event;
}

void EventAudition::Stop() {
  note_.Silence();
  ProgramEvents& kinds = shell_.program_events;
  // Besides notes, only waves have a sound to stop.
  if (sounding_ && sounding_->status == kinds.WaveKind()) kinds.StopSound();
  sounding_.reset();
}

}  // namespace lumarok
