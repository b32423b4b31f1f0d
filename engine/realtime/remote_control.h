#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/devices/short_message.h"
#include "engine/realtime/mailbox.h"

namespace qez {

// While the shift key (or pedal) is held, the keys of any input are commands for the client.
class RemoteControl {
 public:
  explicit RemoteControl(Mailbox& mailbox) : mailbox_(mailbox) {}

  uintptr_t Window() const { return window_; }
  void Set(uintptr_t window, int16_t shift_key);
  void ClearShift() { shift_held_ = false; }

  // True when the message is neither to be heard nor recorded.
  bool Consumes(ShortMessage message);

 private:
  Mailbox& mailbox_;
  uintptr_t window_ = 0;
  int16_t shift_key_ = kNoShiftKey;
  bool shift_held_ = false;
};

}  // namespace qez
