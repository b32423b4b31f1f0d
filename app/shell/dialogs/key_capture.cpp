/*
 * Borrows the engine's step recording to report played keys. The constructor opens a buffer, a
 * notice from the inbox makes ReportLastKey read it, and the destructor ends the recording before
 * it destroys that buffer.
 */
#include "app/shell/dialogs/key_capture.h"

#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {

KeyCapture::KeyCapture(Shell& shell, std::function<void(int key)> on_key)
    : on_key_(std::move(on_key)),
      receiver_(shell.notes, [this](uint16_t, uint32_t count) { ReportLastKey(count); }) {
  if (shell.document.playing) return;
  buffer_ = SEQSTEPRECSETUP(shell.document.CurrentSequence(), receiver_.Id());
}

KeyCapture::~KeyCapture() {
  if (!buffer_) return;
  SEQSTEPRECTERM();
  SEQDESTROYSTREAM(buffer_);
}

void KeyCapture::ReportLastKey(uint32_t event_count) {
  std::optional<int> key;
  for (const auto& [index, event] : EventRange(buffer_, 0, event_count)) {
    if (event.IsNote()) key = event.data1;
  }
  // Emptied before the callback runs, so the next count starts afresh.
  SEQSETRECCOUNT(0);
  if (key) on_key_(*key);
}

}  // namespace lumarok
