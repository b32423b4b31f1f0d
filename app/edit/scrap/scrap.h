#pragma once

#include <cstdint>
#include <map>

#include "app/edit/owned_sequence.h"

namespace lumarok {

// What the clip buffer holds. Its times and measures count from the start of the copied range.
struct Scrap {
  OwnedSequence sequence;
  std::map<int, HSTREAM> slots;  // By the track that each came from.
  uint32_t length = 0;
  uint16_t measures = 0;  // 0 when it holds no meters.
};

}  // namespace lumarok
