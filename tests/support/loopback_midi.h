#pragma once

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/midi_system.h"
#include "tests/support/hex.h"

namespace test {

// A short message, or a packet of sysx.
struct SentMessage {
  MidiBytes bytes;
  platform::TimePoint due;
};

class LoopbackMidi;

class LoopbackInput {
 public:
  LoopbackInput(std::string device_name, const LoopbackMidi& system)
      : name(std::move(device_name)), system_(system) {}

  bool IsOpen() const;
  // As one call of the device's; lost while the device is closed. Without a moment, it arrives now.
  void Feed(std::span<const uint8_t> bytes, std::optional<platform::TimePoint> arrived = {});
  // Each message in the text, such as "90 3C 64 80 3C 00", in a call of its own.
  void Play(std::string_view hex, std::optional<platform::TimePoint> arrived = {});

  const std::string name;
  std::optional<platform::MidiOpenError> open_error;

 private:
  friend class LoopbackMidi;
  class Handle;

  void SetCallback(platform::MidiInputCallback callback);

  const LoopbackMidi& system_;
  mutable std::mutex mutex_;
  platform::MidiInputCallback callback_;
};

// A sound card with room for only so many patches.
struct SmallPatchCache final : platform::PatchCache {
  ChannelMasks CachedPatches() const override { return patches; }
  ChannelMasks CachedDrumKeys() const override { return drum_keys; }
  bool CachePatches(uint16_t wanted_bank, const ChannelMasks& wanted) override;
  bool CacheDrumKeys(uint16_t patch, const ChannelMasks& wanted) override;

  int room = 128;
  uint16_t bank = 0;
  ChannelMasks patches = {};
  ChannelMasks drum_keys = {};
};

class LoopbackOutput {
 public:
  explicit LoopbackOutput(std::string device_name) : name(std::move(device_name)) {}

  bool IsOpen() const { return open_; }
  // Both answer what was sent since the last call of either.
  std::vector<SentMessage> TakeMessages();
  std::vector<std::string> Take();
  // That many short messages then take no allocation.
  void Reserve(size_t messages);

  const std::string name;
  std::optional<platform::MidiOpenError> open_error;
  std::atomic<bool> gone = false;  // Sends fail.
  std::atomic<bool> sysx_busy = false;
  std::optional<SmallPatchCache> cache;
  LoopbackInput* cable_to = nullptr;

 private:
  friend class LoopbackMidi;
  class Handle;
  struct Entry {
    size_t size;
    platform::TimePoint due;
  };

  bool Log(std::span<const uint8_t> bytes, platform::TimePoint due);

  std::atomic<bool> open_ = false;
  std::mutex mutex_;
  MidiBytes bytes_;
  std::vector<Entry> entries_;
};

struct SpeakerTone {
  int hertz = 0;
  platform::TimePoint due;
};

// A machine's MIDI devices, as a test wants them. It begins with the MIDI Mapper and the input
// "Keyboard".
class LoopbackMidi final : public platform::MidiSystem {
 public:
  static constexpr char kKeyboardName[] = "Keyboard";

  LoopbackMidi();

  LoopbackOutput& AddOutput(const std::string& name) { return outputs_.emplace_back(name); }
  LoopbackInput& AddInput(const std::string& name) { return inputs_.emplace_back(name, *this); }
  LoopbackOutput& Mapper() { return outputs_.front(); }
  LoopbackInput& Keyboard() { return inputs_.front(); }

  // What stamps the input that a test plays; the system's clock when there is none.
  const platform::Timer* clock = nullptr;
  platform::TimePoint Now() const;

  // Read these only while the timer's thread is not running.
  std::vector<SpeakerTone> tones;
  platform::SoundSource sound_source;

  std::vector<std::string> OutputNames() override;
  std::vector<std::string> InputNames() override;
  std::unique_ptr<platform::MidiOutput> OpenOutput(const std::string& name,
                                                   platform::MidiOpenError& error) override;
  std::unique_ptr<platform::MidiInput> OpenInput(const std::string& name,
                                                 platform::MidiInputCallback callback,
                                                 platform::MidiOpenError& error) override;
  void SetSpeakerTone(int hertz, platform::TimePoint due) override {
    tones.push_back({hertz, due});
  }
  void SetSoundSource(platform::SoundSource source) override { sound_source = std::move(source); }

 private:
  std::list<LoopbackOutput> outputs_;
  std::list<LoopbackInput> inputs_;
};

}  // namespace test
