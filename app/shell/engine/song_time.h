#pragma once

#include <cstdint>
#include <string>

#include <qezseq.h>

// Positions in a song's time: measures, beats and ticks, the key at a tick and the texts of a time.
namespace lumarok {

struct Mbt {
  uint16_t measure = 1;
  uint16_t beat = 1;
  uint16_t tick = 0;
  bool operator==(const Mbt&) const = default;
};
Mbt ToMbt(HSEQ sequence, uint32_t tick);
uint32_t MeasureStart(HSEQ sequence, uint16_t measure);
uint32_t StartOfMeasureAt(HSEQ sequence, uint32_t tick);
bool IsMeasureStart(HSEQ sequence, uint32_t tick);
int KeySignatureAt(HSEQ sequence, uint32_t tick);
// The key signature that spells a track's notes as they are stored: the song's, moved back by the
// track's Key+.
int TrackKeySignatureAt(HSEQ sequence, HSTREAM stream, uint32_t tick);

enum class Padding { None, Beat };  // 2:1:000 or 2:01:000.
std::string MbtText(HSEQ sequence, uint32_t tick, Padding padding = Padding::Beat);
std::string SmpteText(HSEQ sequence, uint32_t tick);

}  // namespace lumarok
