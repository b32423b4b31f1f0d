#pragma once

#include <cstdint>

#include "app/shell/shell.h"

// What becomes of the streams that the engine has recorded, once it has stopped.
namespace lumarok {

// The StreamRecController of a take that holds everything, and of a track that plays everything.
inline constexpr int32_t kNoController = -1;

// Into their tracks, as one undo step.
void MergeTakes(Shell& shell);
void DiscardTakes();

}  // namespace lumarok
