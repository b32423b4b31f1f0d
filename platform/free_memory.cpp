/*
 * Multiplies the available physical pages by the page size, counting sysconf's -1 as none.
 */
#include "platform/free_memory.h"

#include <algorithm>

#include <unistd.h>

namespace platform {

int64_t FreeMemory() {
  return std::max<int64_t>(sysconf(_SC_AVPHYS_PAGES), 0) * sysconf(_SC_PAGESIZE);
}

}  // namespace platform
