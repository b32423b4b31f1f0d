#pragma once

#include <cstdint>

namespace platform {

// The bytes of physical memory that are not in use.
int64_t FreeMemory();

}  // namespace platform
