#pragma once

#include <algorithm>
#include <array>

#include "app/shell/document/document.h"

namespace lumarok {

// Opens an empty row at `track` (`shift` is +1), or takes that row out (-1).
template <typename Row>
void ShiftRows(std::array<Row, kTrackCount>& rows, int track, int shift) {
  if (shift > 0) {
    std::shift_right(rows.begin() + track, rows.end(), 1);
    rows[track] = {};
  } else {
    std::shift_left(rows.begin() + track, rows.end(), 1);
    rows.back() = {};
  }
}

}  // namespace lumarok
