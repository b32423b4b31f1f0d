#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/timer.h"
#include "platform/wait_free_ring.h"

namespace platform {

// Carries MIDI from the engine to a device's thread. Bytes go in as they would onto a cable, cut
// anywhere, and come out as whole messages; a sysx message longer than `max_event_size` comes out
// in pieces of exactly that size and a rest. Only the constructor allocates and only Drain waits.
class MidiQueue {
 public:
  struct Event {
    TimePoint due;
    size_t size;
  };

  explicit MidiQueue(size_t max_event_size);

  // The writer's side. Write fails when the reader has gone or cannot keep up.
  bool Write(std::span<const uint8_t> bytes, TimePoint due);
  bool Backlogged() const;
  // Gives up an unfinished message and waits, for a limited time, until all has been read.
  void Drain();

  // The reader's side. The bytes that Take returns are good until its next call.
  const Event* Peek() const { return events_.Peek(); }
  std::span<const uint8_t> Take();

  // The reader says this every second at least. One that falls silent, because its server or its
  // sound card hangs, counts as gone, so that no writer waits for it for ever.
  void ReportDevice(bool present);
  bool DevicePresent() const;

 private:
  bool WriteByte(uint8_t byte, TimePoint due);
  bool EndMessage(TimePoint due);
  bool PushHeld(TimePoint due);
  bool Push(std::span<const uint8_t> bytes, TimePoint due);

  const size_t max_event_size_;
  WaitFreeRing<Event> events_;
  WaitFreeRing<uint8_t> bytes_;
  std::atomic<TimePoint> present_until_;

  uint8_t status_ = 0;  // Of the message that data bytes belong to; 0 when they belong to none.
  std::vector<uint8_t> held_;
  std::vector<uint8_t> taken_;
};

}  // namespace platform
