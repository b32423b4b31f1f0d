#pragma once

#include <cstdint>
#include <vector>

#include <qezseq.h>

#include "engine/files/midi_file_format.h"
#include "engine/song/event_list.h"

namespace qez::smf {

// Turns the note-ons and note-offs of a track, which come in time order, into notes with durations.
//
// A note-off ends the latest open note of its key that began on an earlier tick, so it makes no
// difference whether a file writes a repeated note as off-on or as on-off. Only when there is none
// does it end a note of its own tick, and if it came ahead of that note, a later note-off overrides
// it: some songs begin with an off for each key they are about to play.
//
// The work is linear in the number of messages, however many notes are open.
class NoteMatcher {
 public:
  // Appends the note, which keeps kMaxDuration until it is ended. Until the track is finished,
  // `events` may only be appended to.
  void Start(EventList& events, EventRecord note_on);
  void End(const EventRecord& note_off);
  // The notes that are still open stay so, and the next track starts afresh.
  void FinishTrack();

 private:
  struct OpenNote {
    EventList* events;
    uint32_t index;

    EventRecord& Event() const { return (*events)[index]; }
  };
  struct Key {
    std::vector<OpenNote> open;  // A stack of the notes that began before `time_`.
    bool started_now = false;
  };
  struct UnmatchedOff {
    Key* key;
    bool ahead_of_note;
  };

  void AdvanceTo(uint32_t time);
  void FinishTick();
  void SetLatestDuration(const Key& key) const;

  uint32_t time_ = 0;
  std::vector<Key> keys_{kChannelKeys};
  std::vector<OpenNote> started_now_;
  std::vector<UnmatchedOff> unmatched_now_;
};

}  // namespace qez::smf
