/*
 * Passes the window and shift key for remote control by MIDI to the core, clears the shift state
 * on request, and delivers notes that were posted earlier.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/operations/playback.h"
#include "engine/realtime/core.h"

using namespace qez;

uint16_t SEQSETMIDIMACRO(uintptr_t window, int16_t shift_key) {
  return WithCore([&](Core& core) {
    core.remote_control.Set(window, shift_key);
    return true;
  });
}

void SEQCLEARMIDIMACROSHIFT() {
  WithCore([](Core& core) {
    core.remote_control.ClearShift();
    return true;
  });
}

void SEQDELIVERNOTES() {
  WithEngine([](Engine& engine) {
    DeliverPostedNotes(engine);
    return true;
  });
}
