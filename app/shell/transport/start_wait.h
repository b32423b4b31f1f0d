#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "app/shell/shell.h"

namespace lumarok {

// Starts the engine, with a box that can cancel while it counts in or waits for sync. Answers the
// position that it started from.
std::optional<uint32_t> StartWithWaitBox(Shell& shell);

// For the engine's calls that may start the standby song, which waits in the same way.
void WithWaitBox(Shell& shell, const std::function<void()>& call);

}  // namespace lumarok
