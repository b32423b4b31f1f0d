/*
 * Cuts a stream of bytes into MIDI messages and hands them from a writer to a reader. WriteByte
 * gathers a message in `held_`; once it is whole, Push puts its bytes in one ring and its time and
 * size in another. Take reads the size and then that many bytes, so the two rings must stay in
 * step.
 */
#include "platform/midi/midi_queue.h"

#include "platform/midi/status_bytes.h"
#include "platform/midi_system.h"
#include "platform/wait_until.h"

namespace platform {
namespace {

constexpr size_t kEventCapacity = 16 * 1024;
constexpr size_t kByteCapacity = 128 * 1024;
// Kept small, because notes queue up behind whatever sysx is waiting.
constexpr size_t kBacklogBytes = 1024;
constexpr std::chrono::seconds kPatience(5);

}  // namespace

MidiQueue::MidiQueue(size_t max_event_size)
    : max_event_size_(max_event_size),
      events_(kEventCapacity),
      bytes_(kByteCapacity + max_event_size),
      taken_(max_event_size) {
  held_.reserve(max_event_size);
  ReportDevice(true);
}

bool MidiQueue::Write(std::span<const uint8_t> bytes, TimePoint due) {
  if (!DevicePresent()) return false;
  bool complete = true;
  // No early exit: even after a loss the rest is parsed, which keeps `status_` right.
  for (uint8_t byte : bytes) complete &= WriteByte(byte, due);
  return complete;
}

bool MidiQueue::Backlogged() const {
  return bytes_.Size() > kBacklogBytes && DevicePresent();
}

void MidiQueue::Drain() {
  EndMessage(std::chrono::steady_clock::now());
  WaitUntil(kPatience, [this] { return events_.Empty() || !DevicePresent(); });
}

std::span<const uint8_t> MidiQueue::Take() {
  const std::span<uint8_t> bytes(taken_.data(), events_.Pop()->size);
  for (uint8_t& byte : bytes) byte = *bytes_.Pop();
  return bytes;
}

void MidiQueue::ReportDevice(bool present) {
  present_until_ = present ? std::chrono::steady_clock::now() + kPatience : TimePoint();
}

bool MidiQueue::DevicePresent() const {
  return std::chrono::steady_clock::now() < present_until_.load();
}

// Running status is written out: 90 3C 40 3E 40 comes out as 90 3C 40 and 90 3E 40.
bool MidiQueue::WriteByte(uint8_t byte, TimePoint due) {
  if (byte >= kFirstRealTime) return Push({&byte, 1}, due);  // It may interrupt any message.
  if (byte == kSysxEnd) {
    if (status_ == kSysxStart) held_.push_back(byte);
    return EndMessage(due);
  }

  bool pushed = true;
  if (byte >= kFirstStatus) {
    pushed = EndMessage(due);
    status_ = byte;
  } else if (status_ == 0) {
    return true;
  } else if (held_.empty() && status_ != kSysxStart) {
    held_.push_back(status_);  // Running status.
  }
  held_.push_back(byte);

  // Sysx keeps its status after a full piece: at a limit of 4, F0 01 02 03 04 F7 leaves as F0 01
  // 02 03 and 04 F7.
  const size_t full_size = status_ == kSysxStart ? max_event_size_ : MidiMessageLength(status_);
  if (held_.size() < full_size) return pushed;
  if (status_ > kSysxStart) status_ = 0;  // Only channel messages have a running status.
  return PushHeld(due) && pushed;
}

// What there is of a sysx message goes out; half a short message is of no use to anyone.
bool MidiQueue::EndMessage(TimePoint due) {
  if (status_ != kSysxStart) held_.clear();
  status_ = 0;
  return held_.empty() || PushHeld(due);
}

bool MidiQueue::PushHeld(TimePoint due) {
  const bool pushed = Push(held_, due);
  held_.clear();
  return pushed;
}

bool MidiQueue::Push(std::span<const uint8_t> bytes, TimePoint due) {
  // Room for the event is checked first, as bytes without one would shift every later message; the
  // event goes in last, so its reader finds the bytes there.
  return events_.Room() > 0 && bytes_.Push(bytes) && events_.Push({due, bytes.size()});
}

}  // namespace platform
