#pragma once

#include <memory>

#include "platform/midi/midi_driver.h"

namespace platform {

// A device for each MIDI port of the running JACK server, under the port's full name. A server
// that is started or restarted later is found the next time the devices are listed.
std::unique_ptr<MidiDriver> MakeJackDriver();

}  // namespace platform
