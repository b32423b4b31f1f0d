#pragma once

#include <functional>

#include <qezseq.h>

#include "app/shell/engine/note_inbox.h"
#include "app/shell/shell.h"

namespace lumarok {

// While this lives, each key that is played and let go on a MIDI keyboard is reported; of a chord,
// the last one. It borrows the engine's step recording, so it hears nothing when it is made during
// playback, and it must be gone before the song is replaced.
class KeyCapture {
 public:
  KeyCapture(Shell& shell, std::function<void(int key)> on_key);
  ~KeyCapture();
  KeyCapture(const KeyCapture&) = delete;
  KeyCapture& operator=(const KeyCapture&) = delete;

 private:
  void ReportLastKey(uint32_t event_count);

  std::function<void(int key)> on_key_;
  NoteInbox::Receiver receiver_;
  HSTREAM buffer_ = 0;
};

}  // namespace lumarok
