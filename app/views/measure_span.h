#pragma once

#include <algorithm>
#include <cstdint>

#include "app/shell/engine/song_time.h"

namespace lumarok {

// The ticks of whole measures, as far as a song has ticks.
struct MeasureSpan {
  uint32_t from;
  uint32_t thru;

  uint32_t Length() const { return thru - from + 1; }
};

// The two measures may come in either order.
inline MeasureSpan SpanOfMeasures(HSEQ sequence, int one, int other) {
  const uint32_t last_start = MeasureStart(sequence, std::max(one, other));
  return {std::min(MeasureStart(sequence, std::min(one, other)), kMaxTime),
          std::min(SEQTICKNEXTMEAS(sequence, last_start) - 1, kMaxTime)};
}

}  // namespace lumarok
