#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <qezseq.h>

namespace test {

// Names and ticks.
using Markers = std::vector<std::pair<std::string, uint32_t>>;

// Also checks that those named "locked" are, and no others.
inline Markers MarkersOf(HSEQ song) {
  Markers markers;
  for (uint32_t index = 0; index < SEQNUMMARKERS(song); ++index) {
    char name[16];
    uint32_t tick = 0;
    uint16_t locked = false;
    SEQGETMARKERNAME(song, index, name, sizeof name);
    SEQGETMARKERTIME(song, index, &tick, &locked);
    markers.emplace_back(name, tick);
    EXPECT_EQ(locked, markers.back().first == "locked");
  }
  return markers;
}

}  // namespace test
