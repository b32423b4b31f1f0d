/*
 * Passes short messages and sysx packets to one device and tracks which notes sound on it. Send
 * filters notes and hands the rest to Transmit, which queues what must wait while a sysx message
 * is open. SendSysx and EndSysx release that queue in order once the message ends.
 */
#include "engine/devices/output_port.h"

#include <algorithm>
#include <utility>

namespace qez {
namespace {

// A long dump takes seconds, during which the song plays on.
constexpr size_t kMaxHeldBack = 1024;

}  // namespace

OutputPort::OutputPort(std::string name, std::unique_ptr<platform::MidiOutput> device)
    : name_(std::move(name)), device_(std::move(device)), held_back_(kMaxHeldBack) {}

platform::PatchCache* OutputPort::Cache() const {
  return name_ == platform::kMidiMapperName ? nullptr : device_->GetPatchCache();
}

bool OutputPort::Send(ShortMessage message, platform::TimePoint due) {
  if (!message.IsNoteOn() && !message.IsNoteOff()) return Transmit(message, due);

  auto sounds = sounding_[message.NoteIndex()];
  if (message.IsNoteOff() && !sounds) return true;
  // The same key with velocity 0 ends the old note first, so that starts and ends stay paired.
  if (message.IsNoteOn() && sounds) Transmit({message.status, message.data1, 0}, due);
  if (!Transmit(message, due)) return false;
  // Changes only after the message was accepted: a note whose end was dropped stays marked, and
  // EndNotes can still end it.
  sounds = message.IsNoteOn();
  return true;
}

void OutputPort::EndNotes(platform::TimePoint due) {
  for (int channel = 0; channel < kMidiChannels; ++channel) EndNotesOn(channel, due);
}

void OutputPort::AllNotesOff(platform::TimePoint due) {
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    EndNotesOn(channel, due);
    Send(ShortMessage::Make(EventKind::Controller, channel, kAllNotesOff), due);
  }
}

bool OutputPort::SendSysx(std::span<const uint8_t> packet, platform::TimePoint due) {
  // What has waited goes out at the first gap between two messages, even in mid-packet.
  const size_t first_end = std::ranges::find(packet, kSysxEnd) - packet.begin() + 1;
  // If the end byte is third in a packet of five, three bytes go out, the queue follows, then the
  // other two. Without an end byte first_end exceeds the size, so nothing is split.
  if (!held_back_.Empty() && first_end < packet.size()) {
    return SendSysx(packet.first(first_end), due) && SendSysx(packet.subspan(first_end), due);
  }

  const bool sent = device_->SendSysx(packet, due);
  for (const uint8_t byte : packet) {
    if (byte == kSysxStart || byte == kSysxEnd) inside_sysx_ = byte == kSysxStart;
  }
  if (!inside_sysx_) EndSysx(due);
  return sent;
}

void OutputPort::EndSysx(platform::TimePoint due) {
  // Must come before the loop, or Transmit would put each message straight back into the queue.
  inside_sysx_ = false;
  while (const auto message = held_back_.Pop()) Transmit(*message, due);
  // Note-offs may have been among those for which there was no room.
  if (std::exchange(lost_some_, false)) EndNotes(due);
}

bool OutputPort::Transmit(ShortMessage message, platform::TimePoint due) {
  // Real-time messages may stand inside a sysx message, so they do not wait.
  if (inside_sysx_ && !IsRealTimeStatus(message.status)) {
    const bool kept = held_back_.Push(message);
    lost_some_ |= !kept;
    return kept;
  }
  const uint8_t bytes[] = {message.status, message.data1, message.data2};
  return device_->Send({bytes, platform::MidiMessageLength(message.status)}, due);
}

void OutputPort::EndNotesOn(int channel, platform::TimePoint due) {
  for (int key = 0; key < kKeysPerChannel; ++key) {
    // Send drops the ends of silent notes, so going through all keys costs the device only those
    // that sound.
    Send(ShortMessage::Make(EventKind::Note, channel, key), due);
  }
}

}  // namespace qez
