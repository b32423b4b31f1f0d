#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <fluidsynth.h>

namespace platform {

// A General MIDI sound module. One thread at a time may use it.
class Synthesizer {
 public:
  // Null, after a line on stderr, when no sound font is installed.
  static std::unique_ptr<Synthesizer> Load();

  // One whole message.
  void Play(std::span<const uint8_t> message);

  // Adds interleaved stereo frames to `samples`. Costs nothing once the last sound has died away.
  void Render(std::span<float> samples);

 private:
  Synthesizer();

  void PlayChannelMessage(std::span<const uint8_t> message);

  std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_;
  std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_;
  size_t samples_to_ring_ = 0;
};

}  // namespace platform
