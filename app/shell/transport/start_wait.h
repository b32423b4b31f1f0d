#pragma once

#include <cstdint>
#include <optional>

#include "app/shell/shell.h"

namespace lumarok {

// Starts the engine, with a box that can cancel while it counts in or waits for sync. Answers the
// position that it started from.
std::optional<uint32_t> StartWithWaitBox(Shell& shell);

}  // namespace lumarok
