#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/devices/short_message.h"
#include "engine/realtime/mailbox.h"
#include "engine/song/song_table.h"

namespace qez {

// Stores what is played while the clock stands, at a time and with a length that the client sets.
class StepRecorder {
 public:
  struct Step {
    uint32_t tick = 0;
    uint16_t duration = 0;
    uint8_t velocity = 0;  // 0 is as played.
  };

  StepRecorder(SongTable& songs, Mailbox& mailbox) : songs_(songs), mailbox_(mailbox) {}

  // 0 unless step recording is on. Only the client's thread changes these two.
  HSTREAM Buffer() const { return buffer_; }
  uintptr_t Window() const { return window_; }

  void Begin(HSTREAM buffer, uintptr_t window);
  void SetStep(const Step& step) { step_ = step; }
  void Record(ShortMessage message);
  // The buffer becomes an ordinary stream of the client's. Answers the number of its events.
  uint32_t End();

  uint32_t Count() const;
  void Truncate(uint32_t count);

 private:
  SongTable& songs_;
  Mailbox& mailbox_;
  HSTREAM buffer_ = 0;
  uintptr_t window_ = 0;
  Step step_;
  int held_keys_ = 0;
};

}  // namespace qez
