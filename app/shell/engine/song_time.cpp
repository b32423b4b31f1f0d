/*
 * Converts between ticks and measure positions by asking the engine, which knows the sequence's
 * meters, and looks up keys and time texts the same way. Measures and beats count from 1 and ticks
 * within a beat from 0, so a measure starts at beat 1, tick 0.
 */
#include "app/shell/engine/song_time.h"

#include "app/shell/engine/song_access.h"
#include "app/shell/text/music_text.h"

namespace lumarok {

Mbt ToMbt(HSEQ sequence, uint32_t tick) {
  Mbt position;
  SEQTICK2MBT(sequence, tick, &position.measure, &position.beat, &position.tick);
  return position;
}

uint32_t MeasureStart(HSEQ sequence, uint16_t measure) {
  return SEQMBT2TICK(sequence, measure, 1, 0);
}

uint32_t StartOfMeasureAt(HSEQ sequence, uint32_t tick) {
  // The engine is asked for the previous measure only when the tick lies inside one; a tick that
  // already starts a measure is its own answer.
  return IsMeasureStart(sequence, tick) ? tick : SEQTICKPREVMEAS(sequence, tick);
}

bool IsMeasureStart(HSEQ sequence, uint32_t tick) {
  const Mbt position = ToMbt(sequence, tick);
  return position.beat == 1 && position.tick == 0;
}

int KeySignatureAt(HSEQ sequence, uint32_t tick) {
  return KeyOf(SEQGETMETER(sequence, tick));
}

int TrackKeySignatureAt(HSEQ sequence, HSTREAM stream, uint32_t tick) {
  return TransposedKeySignature(KeySignatureAt(sequence, tick), StreamParams(stream).key_offset);
}

std::string MbtText(HSEQ sequence, uint32_t tick, Padding padding) {
  char text[32] = "";
  SEQTICK2MBTSTR(sequence, tick, text, padding == Padding::Beat);
  return text;
}

std::string SmpteText(HSEQ sequence, uint32_t tick) {
  char text[32] = "";
  SEQTICK2HMSFSTR(sequence, tick, text);
  return text;
}

}  // namespace lumarok
