#pragma once

#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/engine.h"

// The client's side of playback: the waits of a start, and what the timer thread leaves to it. Each
// of these takes the engine's lock for as long as it needs it, and expects that a procedure of the
// client's may have done anything to the engine by the time it returns.
namespace qez {

bool SetPlayingSong(Engine& engine, HSEQ song);
// Answers the tick at which it began; nothing when it was refused or cancelled.
std::optional<uint32_t> StartPlayback(Engine& engine, StartWaitProc proc);
bool StopPlayback(Engine& engine);
bool SwitchToStandbySong(Engine& engine);
IdleResult PlaybackIdle(Engine& engine);
void DeliverPostedNotes(Engine& engine);

}  // namespace qez
