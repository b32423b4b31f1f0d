#include "platform/audio/sound_output.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace platform {
namespace {

constexpr uint16_t kBlockFrames = 512;
constexpr char kSilentDriver[] = "dummy";

// The sound card asks for blocks unevenly. Our clock makes up this fraction of its error in each
// block, and jumps only after a dropout.
constexpr int kClockSmoothing = 8;
constexpr std::chrono::milliseconds kClockJump(100);

// Per sample: the limiter recovers from half the gain in about a quarter of a second.
constexpr float kLimiterRelease = 1.00003f;

// The ALSA library would explain in eight lines that there is no sound card.
class AlsaSilence {
 public:
  AlsaSilence() { snd_lib_error_set_handler(Ignore); }
  ~AlsaSilence() { snd_lib_error_set_handler(nullptr); }

 private:
  static void Ignore(const char*, int, const char*, int, const char*, ...) {}
};

}  // namespace

SoundOutput::Channel::Channel(SoundOutput& output, std::function<void(const SoundBlock&)> mix)
    : output_(output), mix_(std::move(mix)) {
  SDL_LockAudioDevice(output_.device_);
  output_.channels_.push_back(this);
  SDL_UnlockAudioDevice(output_.device_);
}

SoundOutput::Channel::~Channel() {
  SDL_LockAudioDevice(output_.device_);
  std::erase(output_.channels_, this);
  SDL_UnlockAudioDevice(output_.device_);
}

SoundOutput::SoundOutput() : mix_(kBlockFrames * kSoundChannels) {
  SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Quorvane Professional");

  const AlsaSilence silence;
  if (OpenDevice()) {
    audible_ = std::string_view(SDL_GetCurrentAudioDriver()) != kSilentDriver;
    return;
  }
  std::fputs("Quorvane: no sound device; the MIDI Mapper, waves and the click stay silent.\n",
             stderr);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, kSilentDriver, SDL_HINT_OVERRIDE);
  OpenDevice();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

SoundOutput::~SoundOutput() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SoundOutput::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const SDL_AudioSpec format = {
      .freq = kSoundSampleRate,
      .format = AUDIO_S16SYS,
      .channels = kSoundChannels,
      .samples = kBlockFrames,
      .callback =
          [](void* self, Uint8* bytes, int size) {
            static_cast<SoundOutput*>(self)->Fill(
                {reinterpret_cast<int16_t*>(bytes), size / sizeof(int16_t)});
          },
      .userdata = this};
  // With no changes allowed, SDL converts to whatever the card wants, the block size included.
  device_ = SDL_OpenAudioDevice(nullptr, /*iscapture=*/0, &format, nullptr, /*allowed_changes=*/0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(device_, /*pause_on=*/0);
  return true;
}

void SoundOutput::Fill(std::span<int16_t> out) {
  const std::span<float> samples(mix_.data(), std::min(mix_.size(), out.size()));
  std::ranges::fill(samples, 0.0f);
  const SoundBlock block = {samples, NextBlockStart(samples.size() / kSoundChannels)};
  for (const Channel* channel : channels_) channel->mix_(block);

  for (size_t i = 0; i < samples.size(); ++i) out[i] = Limited(samples[i]);
}

// A block stands for the stretch of time that has just gone by.
TimePoint SoundOutput::NextBlockStart(size_t frames) {
  const auto length = std::chrono::duration_cast<TimePoint::duration>(SoundBlock::Frames(frames));
  block_end_ += length;
  const auto error = std::chrono::steady_clock::now() - kArrivalMargin - block_end_;
  block_end_ += std::chrono::abs(error) > kClockJump ? error : error / kClockSmoothing;
  return block_end_ - length;
}

// Turns a loud passage down instead of clipping it.
int16_t SoundOutput::Limited(float sample) {
  if (!std::isfinite(sample)) return 0;
  gain_ = std::min(gain_ * kLimiterRelease, 1 / std::max(std::abs(sample), 1.0f));
  return static_cast<int16_t>(sample * gain_ * INT16_MAX);
}

}  // namespace platform
