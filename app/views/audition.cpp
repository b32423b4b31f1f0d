/*
 * Sends single notes straight to a MIDI port, after the track's parameters have been applied to a
 * copy of the note.
 */
#include "app/views/audition.h"

#include "app/shell/engine/song_access.h"

namespace lumarok {
namespace {

void Transmit(int port, const EventRecord& note, NoteEdge edge) {
  // Velocity 0 makes a Note message end the note.
  SEQTXMIDIMSG(port, note.Channel(), StatusByte(EventKind::Note), note.data1,
               edge == NoteEdge::On ? note.data2 : 0);
}

}  // namespace

void SendNote(HSTREAM stream, EventRecord note, NoteEdge edge) {
  const int port = ApplyTrackParams(stream, note);
  Transmit(port, note, edge);
}

void Audition::Sound(HSTREAM stream, EventRecord note) {
  Silence();
  port_ = ApplyTrackParams(stream, note);
  Transmit(port_, note, NoteEdge::On);
  // Kept as sent, with its port, so that the ending matches the start.
  sounding_ = note;
}

void Audition::Silence() {
  if (sounding_) Transmit(port_, *sounding_, NoteEdge::Off);
  sounding_.reset();
}

}  // namespace lumarok
