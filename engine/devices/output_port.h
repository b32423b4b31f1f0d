#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/devices/short_message.h"
#include "platform/midi_system.h"
#include "platform/wait_free_ring.h"

namespace qez {

// An open output device. It knows which notes sound on it, and keeps other messages out of a sysx
// message that goes out in packets. Sending needs the engine's lock.
class OutputPort {
 public:
  OutputPort(std::string name, std::unique_ptr<platform::MidiOutput> device);

  const std::string& Name() const { return name_; }
  // Null unless the device caches patches.
  platform::PatchCache* Cache() const;

  // Leaves out the note-off of a silent note, and ends a sounding note before it starts again.
  bool Send(ShortMessage message, platform::TimePoint due);
  void EndNotes(platform::TimePoint due);
  // Also sends the controller, for the notes that others have started.
  void AllNotesOff(platform::TimePoint due);

  bool SysxBusy() const { return device_->SysxBusy(); }
  bool SendSysx(std::span<const uint8_t> packet, platform::TimePoint due);
  // No more packets follow, whether or not the message is complete.
  void EndSysx(platform::TimePoint due);

 private:
  using NoteOnBitmap = std::bitset<kMidiChannels * kKeysPerChannel>;
  using OutputReentryRing = platform::WaitFreeRing<ShortMessage>;

  bool Transmit(ShortMessage message, platform::TimePoint due);
  void EndNotesOn(int channel, platform::TimePoint due);

  std::string name_;
  std::unique_ptr<platform::MidiOutput> device_;
  NoteOnBitmap sounding_;
  bool inside_sysx_ = false;
  OutputReentryRing held_back_;
  bool lost_some_ = false;
};

}  // namespace qez
