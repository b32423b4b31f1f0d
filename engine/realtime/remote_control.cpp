#include "engine/realtime/remote_control.h"

namespace qez {

void RemoteControl::Set(uintptr_t window, int16_t shift_key) {
  // The old key's release would no longer end the shift, and every note would be swallowed.
  if (shift_key != shift_key_) ClearShift();
  window_ = window;
  shift_key_ = shift_key;
}

bool RemoteControl::Consumes(ShortMessage message) {
  const EventKind kind = message.Kind();
  if ((message.IsNoteOn() || message.IsNoteOff()) && message.data1 == shift_key_) {
    shift_held_ = message.IsNoteOn();
    return true;
  }
  if (kind == EventKind::Controller && message.data1 + kControllerShiftKey == shift_key_) {
    shift_held_ = message.data2 != 0;
    return true;
  }
  if (!shift_held_) return false;

  if (message.IsNoteOn() && window_) {
    mailbox_.posted_notes.Push({window_, PostedNote::RemoteControlNote, message.data1});
  }
  return message.IsNoteOn() || kind == EventKind::KeyAftertouch ||
         kind == EventKind::ChannelAftertouch;
}

}  // namespace qez
