#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <qezseq.h>

#include "tests/engine/files/song_file_fixture.h"

namespace test {

// A track chunk around `events`, with nothing added.
std::string TrackChunk(std::string_view events);
std::string MidiHeader(int format, int tracks, int division);
// Adds the end-of-track events.
std::string MidiFile(int format, int division, const std::vector<std::string>& tracks);

HSEQ LoadMidi(std::string_view file);
std::string SaveMidi(HSEQ song);

}  // namespace test
