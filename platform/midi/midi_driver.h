#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/midi_system.h"

namespace platform {

// How other programs see us in a patch bay.
inline constexpr char kMidiClientName[] = "Quorvane";

// One family of devices. Opening throws a std::exception, with a text for the user, on failure.
class MidiDriver {
 public:
  virtual ~MidiDriver() = default;

  virtual std::vector<std::string> OutputNames() = 0;
  virtual std::vector<std::string> InputNames() = 0;
  virtual std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) = 0;
  virtual std::unique_ptr<MidiInput> OpenInput(const std::string& name,
                                               MidiInputCallback callback) = 0;
};

}  // namespace platform
