/*
 * Presents the mapper, ALSA and JACK drivers as one system and mixes the speaker and an optional
 * sound source into the same sound output that the mapper plays through. Names are listed in the
 * drivers' order, and Open asks for them afresh and uses the first driver that has the name. A
 * failure to open comes back as null, with the reason in `error`.
 */
#include "platform/midi_system.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "platform/audio/sound_output.h"
#include "platform/audio/speaker.h"
#include "platform/midi/alsa_driver.h"
#include "platform/midi/jack_driver.h"
#include "platform/midi/mapper_driver.h"

namespace platform {
namespace {

class RealMidiSystem final : public MidiSystem {
 public:
  std::vector<std::string> OutputNames() override { return AllNames(&MidiDriver::OutputNames); }
  std::vector<std::string> InputNames() override { return AllNames(&MidiDriver::InputNames); }

  std::unique_ptr<MidiOutput> OpenOutput(const std::string& name, MidiOpenError& error) override {
    return Open<MidiOutput>(&MidiDriver::OutputNames, name, error,
                            [&](MidiDriver& driver) { return driver.OpenOutput(name); });
  }

  std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInputCallback callback,
                                       MidiOpenError& error) override {
    return Open<MidiInput>(&MidiDriver::InputNames, name, error, [&](MidiDriver& driver) {
      // The callback can be moved because Open calls this at most once: it returns right after the
      // first match.
      return driver.OpenInput(name, std::move(callback));
    });
  }

  void SetSpeakerTone(int hertz, TimePoint due) override { speaker_.SetTone(hertz, due); }

  // A null source only removes the channel of the previous one.
  void SetSoundSource(SoundSource source) override {
    source_channel_.reset();
    if (!source) return;
    source_channel_.emplace(
        sound_, [source = std::move(source)](const SoundBlock& block) { source(block.samples); });
  }

 private:
  using NameList = std::vector<std::string> (MidiDriver::*)();

  std::vector<std::string> AllNames(NameList list) {
    std::vector<std::string> names;
    for (const auto& driver : drivers_) {
      std::ranges::move(std::invoke(list, *driver), std::back_inserter(names));
    }
    return names;
  }

  template <typename Device>
  std::unique_ptr<Device> Open(NameList list, const std::string& name, MidiOpenError& error,
                               const std::function<std::unique_ptr<Device>(MidiDriver&)>& open) {
    // Listing is covered too: a driver that throws there ends the search with `Other`, and later
    // drivers are not asked.
    try {
      for (const auto& driver : drivers_) {
        if (std::ranges::count(std::invoke(list, *driver), name) > 0) return open(*driver);
      }
      error = {MidiOpenError::Reason::NoSuchDevice, "There is no such MIDI device."};
    } catch (const std::exception& failure) {
      error = {MidiOpenError::Reason::Other, failure.what()};
    }
    return nullptr;
  }

  // Members are destroyed from the bottom up, so the drivers and channels that refer to `sound_`
  // go before it, and the speaker's channel before `speaker_`.
  SoundOutput sound_;
  Speaker speaker_;
  SoundOutput::Channel speaker_channel_{sound_,
                                        [this](const SoundBlock& block) { speaker_.Mix(block); }};
  std::optional<SoundOutput::Channel> source_channel_;
  const std::array<std::unique_ptr<MidiDriver>, 3> drivers_ = {MakeMapperDriver(sound_),
                                                               MakeAlsaDriver(), MakeJackDriver()};
};

}  // namespace

std::unique_ptr<MidiSystem> MakeMidiSystem() {
  return std::make_unique<RealMidiSystem>();
}

}  // namespace platform
