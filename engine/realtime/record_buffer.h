#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/devices/short_message.h"
#include "engine/song/stream.h"

// A record buffer is a take whose room was reserved beforehand, so that the timer thread can fill
// it without allocating.
namespace qez {

// What new record buffers start with.
struct RecordBufferParams {
  uint16_t track = 0;
  int8_t key_offset = 0;
  int8_t velocity_offset = 0;

  void ApplyTo(Stream& buffer) const {
    buffer.params.track_number = track;
    buffer.params.key_offset = key_offset;
    buffer.params.velocity_offset = velocity_offset;
  }
};

// False when the buffer is full.
inline bool AppendToBuffer(Stream& buffer, const EventRecord& event) {
  if (buffer.events.Room() == 0) return false;
  buffer.events.Append(event);
  return true;
}

// Many keyboards send All Notes Off whenever the last key goes up.
constexpr bool IsWorthRecording(ShortMessage message) {
  return !message.IsNoteOff() &&
         !(message.Kind() == EventKind::Controller && message.data1 == kAllNotesOff);
}

}  // namespace qez
