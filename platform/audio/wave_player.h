#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/wave_file.h"
#include "platform/priority_mutex.h"

namespace platform {

class WaveVoice;

// Plays waves in the background. Render is a SoundSource and runs on the audio thread; all else,
// the voices included, belongs to one other thread.
class WavePlayer {
 public:
  WavePlayer();
  ~WavePlayer();

  // Plays a copy of a RIFF WAVE image in place of the previous one. False, with the previous one
  // stopped, when it cannot be played.
  bool Play(std::span<const uint8_t> image);
  // Stops what Play started. Voices go on.
  void Stop();
  bool IsPlaying() const;

  // Adds interleaved stereo frames at kSoundSampleRate to `samples`.
  void Render(std::span<float> samples);

 private:
  friend WaveVoice;

  PriorityMutex mutex_;  // Guards the list and the voices' positions; never held for long.
  std::vector<WaveVoice*> voices_;
  std::unique_ptr<WaveVoice> sound_;
};

// A wave with a transport of its own, heard together with the player's other voices. It starts out
// stopped at 0, and must not outlive the player.
class WaveVoice {
 public:
  using Time = std::chrono::milliseconds;
  enum class Mode { Stopped, Playing, Paused };

  WaveVoice(WavePlayer& player, Wave wave);
  ~WaveVoice();
  WaveVoice(const WaveVoice&) = delete;
  WaveVoice& operator=(const WaveVoice&) = delete;

  // From where it stands.
  void PlayTo(Time end);
  void Pause() { ChangeMode(Mode::Playing, Mode::Paused); }
  void Resume() { ChangeMode(Mode::Paused, Mode::Playing); }
  void Stop();
  // Also stops.
  void Seek(Time position);

  Mode CurrentMode() const;
  Time Position() const;
  Time Length() const { return TimeAt(static_cast<double>(wave_.FrameCount())); }

 private:
  friend WavePlayer;

  void ChangeMode(Mode from, Mode to);
  double FrameAt(Time time) const;
  Time TimeAt(double frame) const;
  void Render(std::span<float> samples);

  WavePlayer& player_;
  const Wave wave_;
  Mode mode_ = Mode::Stopped;
  double position_ = 0;  // In the wave's frames, as is end_.
  double end_ = 0;
};

}  // namespace platform
