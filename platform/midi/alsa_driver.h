#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/midi/midi_driver.h"

namespace platform {

// A device for each port of the ALSA sequencer; none on a machine without one.
std::unique_ptr<MidiDriver> MakeAlsaDriver();

// Turns "client:port 24:0" into a name that is the same after the next boot, when the numbers are
// not. The second of two identical devices gets " #2".
std::vector<std::string> StableAlsaNames(const std::vector<std::string>& port_names);

}  // namespace platform
