#pragma once

#include "platform/midi/midi_queue.h"
#include "platform/midi_system.h"

namespace platform {

// The sending side of an output whose device is served by a thread of its own.
class QueuedOutput : public MidiOutput {
 public:
  bool Send(std::span<const uint8_t> message, TimePoint due) override {
    return queue_.Write(message, due);
  }
  bool SendSysx(std::span<const uint8_t> packet, TimePoint due) final { return Send(packet, due); }
  bool SysxBusy() const override { return queue_.Backlogged(); }

 protected:
  explicit QueuedOutput(size_t max_event_size) : queue_(max_event_size) {}

  MidiQueue& Queue() { return queue_; }

 private:
  MidiQueue queue_;
};

}  // namespace platform
