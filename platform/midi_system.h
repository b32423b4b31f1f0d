#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/midi/status_bytes.h"
#include "platform/timer.h"

namespace platform {

inline constexpr char kMidiMapperName[] = "MIDI Mapper";

// The length of the message that begins with `status`; 1 for the two ends of a sysx message.
constexpr size_t MidiMessageLength(uint8_t status) {
  const ChannelCommand command = ChannelCommandOf(status);
  if (status == kMtcQuarterFrame || status == kSongSelect || command == ChannelCommand::Program ||
      command == ChannelCommand::ChannelPressure) {
    return 2;
  }
  return status < kSysxStart || status == kSongPosition ? 3 : 1;
}

// A message reaches a device up to a timer period and a wake-up after it was due. Devices that keep
// the spacing play everything this much later, or such a message would find its place gone by.
inline constexpr std::chrono::milliseconds kArrivalMargin(3);

// A sound card that has room for only some of its patches and must be told which.
class PatchCache {
 public:
  // For each patch or drum key, the channels that use it (bit n is channel n).
  using ChannelMasks = std::array<uint16_t, 128>;

  virtual ~PatchCache() = default;
  virtual ChannelMasks CachedPatches() const = 0;
  virtual ChannelMasks CachedDrumKeys() const = 0;
  // Both keep as many as fit and answer whether that was all of them.
  virtual bool CachePatches(uint16_t bank, const ChannelMasks& patches) = 0;
  virtual bool CacheDrumKeys(uint16_t patch, const ChannelMasks& keys) = 0;
};

// An open output device; destroying it lets out what was queued and closes it. The caller sees to
// it that Send and SendSysx are never called at the same moment. Neither allocates or waits.
// Messages leave in the order in which they were given.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;

  // One message other than sysx. `due` is the moment it ideally belongs to, now or a little while
  // ago; devices that can, keep that spacing. False when the device has gone or cannot keep up.
  virtual bool Send(std::span<const uint8_t> message, TimePoint due) = 0;

  // A copy of one packet (at most 8192 bytes) cut anywhere out of a run of sysx messages.
  virtual bool SendSysx(std::span<const uint8_t> packet, TimePoint due) = 0;

  // True while the device has no room for another packet. Never true of a device that has gone.
  virtual bool SysxBusy() const = 0;

  virtual PatchCache* GetPatchCache() { return nullptr; }
};

// An open input device; once it is destroyed its callback is not running and never runs again.
class MidiInput {
 public:
  virtual ~MidiInput() = default;
};

// Gets one whole short message, or a sysx message or piece of one (a later piece begins with a data
// byte or F7), and the moment it arrived on the timer's clock. A device that hands over a period's
// input at once stamps each message with its place in the period, so that the moment may lie up to
// a period ahead. It runs on the device's thread, and different devices may call at the same
// moment.
using MidiInputCallback = std::function<void(std::span<const uint8_t> bytes, TimePoint arrived)>;

// Why a device did not open.
struct MidiOpenError {
  enum class Reason { NoSuchDevice, InUse, Other };
  Reason reason = Reason::Other;
  std::string text;
};

// The client's own sound, such as a wave: adds interleaved stereo frames to `samples`.
using SoundSource = std::function<void(std::span<float> samples)>;
inline constexpr int kSoundSampleRate = 44100;

// The machine's MIDI devices and its loudspeaker. Tests put a loop-back in its place.
class MidiSystem {
 public:
  virtual ~MidiSystem() = default;

  // The MIDI Mapper comes first among the outputs.
  virtual std::vector<std::string> OutputNames() = 0;
  virtual std::vector<std::string> InputNames() = 0;

  // Null on failure, with the reason in `error`. Devices are closed before the system is destroyed.
  virtual std::unique_ptr<MidiOutput> OpenOutput(const std::string& name, MidiOpenError& error) = 0;
  virtual std::unique_ptr<MidiInput> OpenInput(const std::string& name, MidiInputCallback callback,
                                               MidiOpenError& error) = 0;

  // The metronome's beep; 0 Hz ends it. Never allocates or waits, and is called by one thread at a
  // time.
  virtual void SetSpeakerTone(int hertz, TimePoint due) = 0;

  // Mixes `source` (or nothing) into the sound output, on the audio thread. Once this returns, the
  // previous source is not running and never runs again.
  virtual void SetSoundSource(SoundSource source) = 0;
};

// JACK and ALSA devices, and the MIDI Mapper on a synthesizer. Whatever the machine lacks is
// simply not listed. Destroying it releases the sound output and the connections to the servers.
std::unique_ptr<MidiSystem> MakeMidiSystem();

}  // namespace platform
