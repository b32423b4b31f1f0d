#pragma once

#include <memory>

#include "platform/audio/sound_output.h"
#include "platform/midi/midi_driver.h"

namespace platform {

// The MIDI Mapper: one output, which plays a synthesizer through `sound`. It always opens, also
// when nothing can be heard.
std::unique_ptr<MidiDriver> MakeMapperDriver(SoundOutput& sound);

}  // namespace platform
