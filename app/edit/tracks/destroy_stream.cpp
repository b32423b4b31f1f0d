/*
 * Tells the views while the stream still exists, then clears the table entry and destroys the
 * stream, leaving no dead handle behind.
 */
#include "app/edit/tracks/destroy_stream.h"

#include <utility>

#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

void DestroyTrackStream(Shell& shell, int track) {
  if (!shell.document.StreamOf(track)) return;
  shell.views.BroadcastViewNotify({ChangeCode::StreamDestroyed, track});
  SEQDESTROYSTREAM(std::exchange(shell.document.tracks[track].stream, 0));
}

}  // namespace lumarok
