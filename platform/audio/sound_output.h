#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/audio/sound_block.h"

namespace platform {

// The one stream to the sound card, 16-bit stereo, into which everything audible is mixed. Without
// a card it says so once and runs on in silence, so that whatever plays still comes to its end.
class SoundOutput {
 public:
  // `mix` adds its sound to every block, on the audio thread, for as long as the channel lives.
  class Channel {
   public:
    Channel(SoundOutput& output, std::function<void(const SoundBlock&)> mix);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

   private:
    friend SoundOutput;
    SoundOutput& output_;
    const std::function<void(const SoundBlock&)> mix_;
  };

  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  bool Audible() const { return audible_; }

 private:
  bool OpenDevice();
  void Fill(std::span<int16_t> out);
  TimePoint NextBlockStart(size_t frames);
  int16_t Limited(float sample);

  uint32_t device_ = 0;
  bool audible_ = false;
  std::vector<const Channel*> channels_;  // Guarded by the device's lock.
  std::vector<float> mix_;
  TimePoint block_end_;
  float gain_ = 1;
};

}  // namespace platform
