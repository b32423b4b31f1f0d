#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/engine.h"

// The client's side of recording: it makes the buffers, which takes memory, and hands the takes
// over. Each of these takes the engine's lock for as long as it needs it.
namespace qez {

// Gives the recorder a fresh buffer for a start; false when there is no room for one.
bool PrepareRecordBuffer(Engine& engine);
// The one that takes over at the next punch-out or end of a loop.
void PrepareNextRecordBuffer(Engine& engine);
void DiscardRecordBuffer(Engine& engine);

void SetRecording(Engine& engine, bool on);
// Whether the playing song has any that are still to be handed over.
bool HasTakes(Engine& engine);
void HandOverTakes(Engine& engine, StreamEnumProc proc, uintptr_t lParam);

HSTREAM BeginStepRecording(Engine& engine, HSEQ song, uintptr_t window);

}  // namespace qez
