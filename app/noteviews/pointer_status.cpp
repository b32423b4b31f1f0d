/*
 * Formats a time and a key as status text, spelling the key by the signature in force at that
 * tick.
 */
#include "app/noteviews/pointer_status.h"

#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {

QString PointerStatusText(const Shell& shell, HSTREAM stream, uint32_t tick, int key) {
  const int signature = TrackKeySignatureAt(shell.document.CurrentSequence(), stream, tick);
  // The pitch format takes its key signature through the min field.
  return QString("%1   %2 (%3)")
      .arg(FormatTypedValue(shell, {.type = TY_TIME, .value = tick}),
           FormatTypedValue(shell, {.type = TY_PITCH, .value = key, .min = signature}))
      .arg(key);
}

}  // namespace lumarok
