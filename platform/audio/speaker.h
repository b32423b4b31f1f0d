#pragma once

#include <span>

#include "platform/audio/sound_block.h"
#include "platform/wait_free_ring.h"

namespace platform {

// The beeper that the metronome uses: one tone at a time.
class Speaker {
 public:
  // 0 Hz ends the tone. Never allocates or waits.
  void SetTone(int hertz, TimePoint due) { changes_.Push({hertz, due}); }

  // On the audio thread.
  void Mix(const SoundBlock& block);

 private:
  struct Change {
    int hertz;
    TimePoint due;
  };
  static constexpr size_t kMaxPendingChanges = 256;

  void Render(std::span<float> samples);

  WaitFreeRing<Change> changes_{kMaxPendingChanges};
  bool on_ = false;
  int hertz_ = 0;
  int phase_ = 0;  // In 1/kSoundSampleRate of a cycle.
  float level_ = 0;
};

}  // namespace platform
