#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/engine.h"

// The edits of streams that concern more than the stream: the player has to follow them, and the
// client has to copy or release payloads. Each takes the engine's lock for as long as it needs it.
// Handles are checked, and again after each call into the client.
namespace qez {

HSTREAM CreateStream(Engine& engine, HSEQ sequence);
bool DestroyStream(Engine& engine, HSTREAM handle);
HSTREAM AdoptStream(Engine& engine, HSEQ destination, HSTREAM source);
HSTREAM CloneStream(Engine& engine, HSEQ destination, HSTREAM source, bool with_params);
bool CloneStreamParams(Engine& engine, HSTREAM destination, HSTREAM source);

struct MergeSource {
  HSTREAM stream = 0;
  bool consume = false;
};
HSTREAM MergeStreams(Engine& engine, HSEQ destination, MergeSource a, MergeSource b, uint32_t max_b,
                     uint32_t offset_b);

bool InsertRange(Engine& engine, HSTREAM destination, uint32_t index, HSTREAM source);
// False when there was nothing to delete.
bool DeleteRange(Engine& engine, HSTREAM handle, uint32_t first, uint32_t end);

// Destroys the empty streams whose track number an earlier slot already has. Done before a save.
void DropEmptyDuplicateStreams(Engine& engine, HSEQ sequence);

}  // namespace qez
