#pragma once

#include <string>
#include <vector>

namespace qez {

// In milliseconds. The resolution is kept for the dialog's sake: the timer is always exact.
struct TimerPrecision {
  int period = 2;
  int resolution = 1;
  bool operator==(const TimerPrecision&) const = default;
};

// The part of QEZSEQ.INI that the device dialog edits.
struct DeviceSettings {
  // False on a fresh machine.
  static bool Exist();
  // Without a file, the MIDI Mapper is the one output.
  static DeviceSettings Read();
  bool Write() const;

  std::vector<std::string> inputs;  // Device names in port order.
  std::vector<std::string> outputs;
  int sync_port = 1;  // Counted from 1.
  TimerPrecision precision;
};

}  // namespace qez
