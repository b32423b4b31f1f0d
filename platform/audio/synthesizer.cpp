/*
 * Feeds MIDI messages to FluidSynth and adds the sound to a mix. Load hands out a synthesizer once
 * one of the sound fonts has loaded. Play passes a message on and raises samples_to_ring_, the
 * number of samples that Render still has to produce; Render renews that number while voices sound
 * and lets it run down afterwards, so that an idle synthesizer is not asked for samples.
 */
#include "platform/audio/synthesizer.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/audio/sound_block.h"
#include "platform/midi/status_bytes.h"

namespace platform {
namespace {

// The second is whichever General MIDI font the system prefers.
constexpr std::array kSoundFonts = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                    "/usr/share/sounds/sf2/default-GM.sf2"};

// A full arrangement peaks just below full scale; the output's limiter catches the rest.
constexpr double kGain = 0.5;
// How long the reverberation outlasts the last voice.
constexpr size_t kRingSamples = 2 * kSoundSampleRate * kSoundChannels;
constexpr size_t kChunkSamples = 256 * kSoundChannels;

constexpr int kDataBits = 7;

fluid_settings_t* MakeSettings() {
  // Songs ask for patches that the font lacks all the time, and each would be a warning.
  for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
  // We take the samples ourselves. Left alone, FluidSynth would probe every sound system.
  const char* no_drivers[] = {nullptr};
  // An empty list registers no driver. This must precede new_fluid_settings, which adds the
  // settings of the drivers that are registered.
  fluid_audio_driver_register(no_drivers);

  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kSoundSampleRate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  // Turns off FluidSynth's own locking, so calls to Play and Render must not overlap.
  fluid_settings_setint(settings, "synth.threadsafe-api", 0);
  return settings;
}

}  // namespace

Synthesizer::Synthesizer()
    : settings_(MakeSettings(), delete_fluid_settings),
      synth_(new_fluid_synth(settings_.get()), delete_fluid_synth) {}

std::unique_ptr<Synthesizer> Synthesizer::Load() {
  std::unique_ptr<Synthesizer> synthesizer(new Synthesizer);
  for (const char* font : kSoundFonts) {
    if (fluid_is_soundfont(font) &&
        fluid_synth_sfload(synthesizer->synth_.get(), font, /*reset_presets=*/1) != FLUID_FAILED) {
      return synthesizer;
    }
  }
  std::fprintf(stderr, "Quorvane: cannot load %s; the MIDI Mapper stays silent.\n", kSoundFonts[0]);
  return nullptr;
}

void Synthesizer::Play(std::span<const uint8_t> message) {
  if (message.front() == kSysxStart && message.back() == kSysxEnd) {
    // FluidSynth wants the body without its frame: F0 7E 7F 09 01 F7 is passed as 7E 7F 09 01. As
    // the first and last byte differ, there are at least two to cut off.
    const auto body = message.subspan(1, message.size() - 2);
    fluid_synth_sysex(synth_.get(), reinterpret_cast<const char*>(body.data()),
                      static_cast<int>(body.size()), nullptr, nullptr, nullptr, /*dryrun=*/0);
  } else if (message.front() >= kFirstStatus && message.front() < kSysxStart) {
    PlayChannelMessage(message);
  } else {
    return;
  }
  // Enough to find out whether the message has started a voice.
  samples_to_ring_ = std::max(samples_to_ring_, kChunkSamples);
}

void Synthesizer::PlayChannelMessage(std::span<const uint8_t> message) {
  fluid_synth_t* synth = synth_.get();
  const int channel = message[0] & kChannelMask;
  switch (ChannelCommandOf(message[0])) {
    case ChannelCommand::NoteOff:
      fluid_synth_noteoff(synth, channel, message[1]);
      break;
    case ChannelCommand::NoteOn:
      fluid_synth_noteon(synth, channel, message[1], message[2]);
      break;
    case ChannelCommand::KeyPressure:
      fluid_synth_key_pressure(synth, channel, message[1], message[2]);
      break;
    case ChannelCommand::Controller:
      fluid_synth_cc(synth, channel, message[1], message[2]);
      break;
    case ChannelCommand::Program:
      fluid_synth_program_change(synth, channel, message[1]);
      break;
    case ChannelCommand::ChannelPressure:
      fluid_synth_channel_pressure(synth, channel, message[1]);
      break;
    case ChannelCommand::PitchWheel:
      // The low seven bits come first: 00 40 gives 0 | 64 << 7 = 8192, the centre of the wheel.
      fluid_synth_pitch_bend(synth, channel, message[1] | message[2] << kDataBits);
      break;
  }
}

void Synthesizer::Render(std::span<float> samples) {
  while (samples_to_ring_ > 0 && !samples.empty()) {
    std::array<float, kChunkSamples> chunk;
    const size_t count = std::min(chunk.size(), samples.size());
    // FluidSynth overwrites its buffer, so it gets a separate one, which is then added to the mix.
    // Left starts at 0 and right at 1, both with a stride of two, which interleaves them.
    fluid_synth_write_float(synth_.get(), static_cast<int>(count / kSoundChannels), chunk.data(), 0,
                            kSoundChannels, chunk.data(), 1, kSoundChannels);
    for (size_t i = 0; i < count; ++i) samples[i] += chunk[i];
    samples = samples.subspan(count);

    const bool sounding = fluid_synth_get_active_voice_count(synth_.get()) > 0;
    // While a voice sounds, the count is reset to two seconds of stereo; after that it runs down.
    // From silence, a message that starts no voice costs the 512 samples set in Play. The inner
    // min keeps the unsigned count from wrapping below 0.
    samples_to_ring_ =
        sounding ? kRingSamples : samples_to_ring_ - std::min(samples_to_ring_, count);
  }
}

}  // namespace platform
