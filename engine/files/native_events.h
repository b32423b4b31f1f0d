#pragma once

#include <array>
#include <cstdint>

#include "engine/files/song_io.h"
#include "engine/song/event_kinds.h"
#include "engine/song/event_list.h"

// The two chunks of events, from their count on, and the list of kinds that the newer one needs.
namespace qez::native {

// The registered kind that each status byte of a file stands for; 0 when there is none.
using KindTranslation = std::array<uint8_t, 256>;

KindTranslation ReadKindList(InputFile& file, const EventKinds& kinds);
void WriteKindList(OutputFile& file, const EventKinds& kinds);
uint16_t CountKinds(const EventKinds& kinds);

// Whole records, and no payloads.
bool FitsOldEvents(const EventList& events);
void ReadOldEvents(InputFile& file, EventList& events);
void WriteOldEvents(OutputFile& file, const EventList& events);

// Records as long as their kind needs. Events of a kind that nobody handles are left out.
void ReadEvents(InputFile& file, EventList& events, const EventKinds& kinds,
                const KindTranslation& translation);
void WriteEvents(OutputFile& file, const EventList& events, const EventKinds& kinds);

}  // namespace qez::native
