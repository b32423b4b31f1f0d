#pragma once

#include <cstdint>

#include <qezseq.h>

#include "app/shell/shell.h"

// What becomes of the streams that the engine has recorded, once it has stopped.
namespace lumarok {

// The StreamRecController of a take that holds everything, and of a track that plays everything.
inline constexpr int32_t kNoController = -1;

// Uses the take up, and makes the track audible. False, with the track as it was, when memory runs
// out.
bool MergeIntoTrack(Document& document, HSTREAM take, int track);
// Into their tracks, as one undo step. False when the song stays as it was.
bool MergeTakes(Shell& shell);
void DiscardTakes();

}  // namespace lumarok
