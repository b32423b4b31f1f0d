/*
 * Reads a song's tempo map into a list that tests can compare.
 */
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <qezseq.h>

namespace test {

// Ticks and whole beats per minute.
using Tempos = std::vector<std::pair<uint32_t, int>>;

inline Tempos TemposOf(HSEQ song) {
  Tempos tempos;
  for (uint16_t index = 0; index < SEQGETTEMPOMAPLEN(song); ++index) {
    uint32_t tick = 0;
    const int tempo = SEQGETTEMPOATIX(song, index, &tick);
    // The division drops the fraction: 12050 becomes 120.
    tempos.emplace_back(tick, tempo / 100);
  }
  return tempos;
}

}  // namespace test
