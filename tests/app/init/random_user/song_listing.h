#pragma once

#include <string>

#include <qezseq.h>

namespace lumarok {
class ProgramEvents;
}

namespace test {

// The tracks, events, maps, markers and banks of a song, a line for each.
std::string SongListing(HSEQ song, const lumarok::ProgramEvents& program_events);

}  // namespace test
