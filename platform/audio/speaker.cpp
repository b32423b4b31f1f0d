/*
 * Mixes one sine tone into the stereo output. Mix cuts the block where queued changes fall due and
 * renders each stretch in between with the tone's current state, which carries over to the next
 * block so that phase and fade run on unbroken.
 */
#include "platform/audio/speaker.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kLevel = 0.3f;
// The tone fades in and out over a millisecond, since a sudden edge would crackle.
constexpr float kFadeStep = kLevel * 1000 / kSoundSampleRate;
constexpr float kRadiansPerPhase = 2 * std::numbers::pi_v<float> / kSoundSampleRate;

}  // namespace

void Speaker::Mix(const SoundBlock& block) {
  size_t done = 0;
  for (const Change* change = nullptr; (change = changes_.Peek()); changes_.Pop()) {
    const size_t frame = std::max(done, block.FrameOf(change->due));
    // The break skips Pop, so a change for a later block stays queued.
    if (frame == block.FrameCount()) break;
    Render(block.Slice(done, frame));
    done = frame;
    on_ = change->hertz > 0;
    // A tone that ends keeps its pitch for the fade.
    if (on_) hertz_ = std::min(change->hertz, kSoundSampleRate / 2);
  }
  Render(block.Slice(done, block.FrameCount()));
}

void Speaker::Render(std::span<float> samples) {
  for (size_t i = 0; i < samples.size() && (on_ || level_ > 0); i += kSoundChannels) {
    level_ = std::clamp(level_ + (on_ ? kFadeStep : -kFadeStep), 0.0f, kLevel);
    phase_ = (phase_ + hertz_) % kSoundSampleRate;
    const float value = level_ * std::sin(static_cast<float>(phase_) * kRadiansPerPhase);
    samples[i] += value;
    samples[i + 1] += value;
  }
}

}  // namespace platform
