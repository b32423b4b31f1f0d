#pragma once

#include <cstdint>

#include "engine/devices/devices.h"
#include "engine/song/sequence.h"

namespace qez {

bool AnyPortCachesPatches(const Ports& ports);

// Has the caching devices on `port` (or kAllPorts) load what `song` plays on them, with `keep` in
// addition to what they hold. False when one of them has no room for it all.
bool CachePatches(const Ports& ports, const Sequence& song, int16_t port, bool keep);

}  // namespace qez
