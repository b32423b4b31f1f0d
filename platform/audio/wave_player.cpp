/*
 * Mixes any number of waves into one float buffer, resampling each to the output rate. A voice
 * enters the player's list when constructed and leaves it when destroyed, and the audio thread
 * walks that list in Render. One mutex in the player covers the list and each voice's mode,
 * position and end, so a voice cannot vanish or jump in the middle of a buffer. Play merely keeps
 * one such voice for itself.
 */
#include "platform/audio/wave_player.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/audio/sound_block.h"

namespace platform {
namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

WavePlayer::WavePlayer() = default;
// sound_ is declared last and so is destroyed first, while the mutex and list that its destructor
// uses still exist.
WavePlayer::~WavePlayer() = default;

bool WavePlayer::Play(std::span<const uint8_t> image) {
  Stop();
  std::optional<Wave> wave = Wave::Load(image);
  if (!wave) return false;
  sound_ = std::make_unique<WaveVoice>(*this, std::move(*wave));
  sound_->PlayTo(sound_->Length());
  return true;
}

void WavePlayer::Stop() {
  sound_.reset();
}

bool WavePlayer::IsPlaying() const {
  return sound_ && sound_->CurrentMode() == WaveVoice::Mode::Playing;
}

void WavePlayer::Render(std::span<float> samples) {
  const std::lock_guard lock(mutex_);
  for (WaveVoice* voice : voices_) voice->Render(samples);
}

WaveVoice::WaveVoice(WavePlayer& player, Wave wave) : player_(player), wave_(std::move(wave)) {
  const std::lock_guard lock(player_.mutex_);
  player_.voices_.push_back(this);
}

WaveVoice::~WaveVoice() {
  const std::lock_guard lock(player_.mutex_);
  std::erase(player_.voices_, this);
}

void WaveVoice::PlayTo(Time end) {
  const std::lock_guard lock(player_.mutex_);
  // The length is rounded, and the last frames must be heard all the same.
  end_ = end >= Length() ? static_cast<double>(wave_.FrameCount()) : FrameAt(end);
  // While a voice is playing, position_ < end_ <= FrameCount() holds, and Render relies on it to
  // index the wave.
  mode_ = position_ < end_ ? Mode::Playing : Mode::Stopped;
}

void WaveVoice::Stop() {
  const std::lock_guard lock(player_.mutex_);
  mode_ = Mode::Stopped;
}

void WaveVoice::Seek(Time position) {
  const std::lock_guard lock(player_.mutex_);
  mode_ = Mode::Stopped;
  position_ = FrameAt(position);
}

WaveVoice::Mode WaveVoice::CurrentMode() const {
  const std::lock_guard lock(player_.mutex_);
  return mode_;
}

WaveVoice::Time WaveVoice::Position() const {
  const std::lock_guard lock(player_.mutex_);
  return TimeAt(position_);
}

// The audio thread may stop the voice at any moment, so test and change share one lock: a Pause
// that comes too late leaves it Stopped.
void WaveVoice::ChangeMode(Mode from, Mode to) {
  const std::lock_guard lock(player_.mutex_);
  if (mode_ == from) mode_ = to;
}

double WaveVoice::FrameAt(Time time) const {
  return std::clamp(Seconds(time).count() * wave_.SampleRate(), 0.0,
                    static_cast<double>(wave_.FrameCount()));
}

WaveVoice::Time WaveVoice::TimeAt(double frame) const {
  // Rounds to the nearest millisecond: 100 frames at 44100 Hz last 2.27 ms and give 2, which
  // FrameAt turns back into 88.2.
  return std::chrono::round<Time>(Seconds(frame / wave_.SampleRate()));
}

// Runs with the player's mutex already held by WavePlayer::Render.
void WaveVoice::Render(std::span<float> samples) {
  const double step = static_cast<double>(wave_.SampleRate()) / kSoundSampleRate;
  for (; mode_ == Mode::Playing && samples.size() >= kSoundChannels;
       samples = samples.subspan(kSoundChannels)) {
    const auto index = static_cast<size_t>(position_);
    const auto before = wave_.Frame(index);
    // The last frame has no successor and is blended with itself.
    const auto after = wave_.Frame(std::min(index + 1, wave_.FrameCount() - 1));
    const auto fraction = static_cast<float>(position_ - std::floor(position_));
    for (size_t side = 0; side < kSoundChannels; ++side) {
      samples[side] += std::lerp(before[side], after[side], fraction);
    }
    // The min lands exactly on end_, which makes the comparison of doubles below reliable.
    position_ = std::min(position_ + step, end_);
    if (position_ == end_) mode_ = Mode::Stopped;
  }
}

}  // namespace platform
