#pragma once

#include <cstdint>
#include <vector>

#include <qezseq.h>

#include "engine/realtime/mailbox.h"
#include "engine/realtime/note_off_heap.h"
#include "engine/realtime/output.h"
#include "engine/realtime/play_cursor.h"
#include "engine/realtime/playing_song.h"
#include "engine/realtime/recorder.h"
#include "engine/song/event_kinds.h"

namespace qez {

// Plays the streams of the play list, and follows the client's edits of them.
class Player {
 public:
  Player(const PlayingSong& song, const EventKinds& kinds, const Recorder& recorder, Output& output,
         Mailbox& mailbox);

  // Lists every stream that is not archived.
  void Begin(bool force_note_off);
  void Add(HSTREAM stream) { play_list_.emplace_back(stream); }
  void End();

  // Ends the sounding notes, and goes on from `tick`.
  void Seek(uint32_t tick);
  void EndNotes();
  void SendStartingSettings();
  // A stream's patch, volume or pan, if it has one.
  void SendSetting(const Stream& stream, StreamParam id);
  // What the streams have left in force before `tick`.
  void SendChased(uint32_t tick);

  // Plays all that is due at `now`, and answers when the next thing is.
  int64_t PlayDue(uint32_t now);
  bool HasFinished() const;

  void EventInserted(HSTREAM stream, uint32_t index);
  void EventDeleted(HSTREAM stream, uint32_t index);
  void EventsRearranged(HSTREAM stream);
  void StreamLeaving(HSTREAM stream);

 private:
  const Stream& StreamOf(const PlayCursor& cursor) const;
  PlayCursor* FindCursor(HSTREAM stream);
  void Seat(PlayCursor& cursor);
  int64_t EndlessUntil() const;

  void EndNotesUpTo(int64_t time);
  void Dispatch(const PlayCursor& cursor, const EventRecord& event, uint32_t now);
  void PlayChannelEvent(const Stream& stream, const EventRecord& event, uint32_t now);
  ShortMessage NoteOffFor(ShortMessage note) const;

  const PlayingSong& song_;
  const EventKinds& kinds_;
  const Recorder& recorder_;
  Output& output_;
  Mailbox& mailbox_;

  std::vector<PlayCursor> play_list_;
  NoteOffHeap note_offs_;
  int64_t unplayed_from_ = 0;
  bool force_note_off_ = false;
};

}  // namespace qez
