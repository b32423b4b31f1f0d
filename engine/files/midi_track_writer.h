#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <tuple>
#include <vector>

#include <queue>

#include <qezseq.h>

#include "engine/files/midi_file_format.h"
#include "engine/files/song_io.h"
#include "engine/song/event_kinds.h"
#include "engine/song/sysx_bank.h"

namespace qez::smf {

void WriteNumber(OutputFile& file, uint32_t number, int bytes);

// Writes one track chunk from items that come in time order; one that comes late is not moved back.
// It takes care of the delta times, the running status and the note-offs.
//
// A note-off follows everything else of its tick, unless its key starts again on that tick: it
// then goes just ahead of the new note, which it would otherwise silence.
class TrackWriter {
 public:
  explicit TrackWriter(OutputFile& file);

  void WriteChannelEvent(EventRecord event);
  void WriteMeta(uint32_t time, Meta type, std::span<const uint8_t> data);
  void WriteBank(uint32_t time, const SysxBank& bank);
  // Has the event's kind write it, if that wants to.
  void WriteProgramDefined(EventRecord event, const EventKinds& kinds);
  void CancelRunningStatus() { running_status_ = kNoRunningStatus; }
  void Finish();

 private:
  struct NoteOff {
    uint32_t time;  // May lie beyond kMaxTime.
    uint32_t serial;
    EventRecord message;

    bool operator>(const NoteOff& other) const {
      return std::tie(time, serial) > std::tie(other.time, other.serial);
    }
  };

  void AdvanceTo(uint32_t time);
  void WriteDueNoteOff(const EventRecord& message);
  void WriteMessage(uint32_t time, const EventRecord& message);
  void WriteDelta(uint32_t time);
  void WriteEventData(std::span<const uint8_t> data);
  void WriteVariableLength(uint32_t number);

  OutputFile& file_;
  uint64_t start_ = 0;  // Of the events.
  uint32_t written_time_ = 0;
  uint8_t running_status_ = kNoRunningStatus;

  uint32_t time_ = 0;  // Of the latest item, which may have turned out to write nothing.
  uint32_t notes_ = 0;
  std::priority_queue<NoteOff, std::vector<NoteOff>, std::greater<>> later_;
  // The note-offs of `time_`, and for each key how many of them are not written yet.
  std::vector<EventRecord> due_;
  std::array<uint32_t, kChannelKeys> unwritten_ = {};
};

}  // namespace qez::smf
