#pragma once

#include <chrono>
#include <memory>
#include <span>
#include <vector>

#include <qezseq.h>

#include "engine/devices/input_port.h"
#include "engine/devices/output_port.h"
#include "platform/midi_system.h"
#include "platform/timer.h"

namespace qez {

// How long the client's thread sleeps before it looks again at what it is waiting for.
inline constexpr std::chrono::milliseconds kPollInterval(2);

// The open devices, numbered from 0.
struct Ports {
  using Outputs = std::span<const std::unique_ptr<OutputPort>>;

  // Songs name ports that this machine may not have; those wrap around. 0 when none is open.
  int Reduce(uint16_t port) const { return outputs.empty() ? 0 : port % outputs.size(); }
  // All for kAllPorts, else the one that `port` reduces to.
  Outputs Addressed(int16_t port) const {
    return port == kAllPorts || outputs.empty() ? outputs
                                                : Outputs(outputs).subspan(Reduce(port), 1);
  }

  std::vector<std::unique_ptr<OutputPort>> outputs;
  std::vector<std::unique_ptr<InputPort>> inputs;
  int sync_port = 0;
};

// All that the engine holds of the machine between a start and a stop.
class Devices {
  std::unique_ptr<platform::MidiSystem> own_midi_;
  std::unique_ptr<platform::Timer> own_timer_;

 public:
  explicit Devices(const SeqHost& host)
      : own_midi_(host.midi ? nullptr : platform::MakeMidiSystem()),
        own_timer_(host.timer ? nullptr : platform::MakeSystemTimer()),
        midi(host.midi ? *host.midi : *own_midi_),
        timer(host.timer ? *host.timer : *own_timer_) {}

  platform::MidiSystem& midi;
  platform::Timer& timer;
  Ports ports;

  // A transfer's progress procedure may call the engine, but two dumps must not mix.
  bool sending_sysx = false;
  bool receiving_sysx = false;
};

}  // namespace qez
