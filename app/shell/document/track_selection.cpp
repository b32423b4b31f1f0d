/*
 * Changes the selected flags and the current track of the document, and passes the change on to
 * the recorder, the transport and the views.
 */
#include "app/shell/document/track_selection.h"

#include <utility>

#include <fmt/format.h>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/document/document.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

void SelectTracks(Shell& shell, Selection how, int track) {
  bool changed = false;
  for (int number = 0; number < kTrackCount; ++number) {
    TrackEntry& entry = shell.document.tracks[number];
    // A track given by number is taken even when it has no stream.
    if (track == kAllTracks ? !entry.stream : number != track) continue;
    const bool selected = how == Selection::Toggle ? !entry.selected : how == Selection::Select;
    // Selecting a track that is already selected changes nothing, so it alone records no command.
    changed |= std::exchange(entry.selected, selected) != selected;
  }
  if (changed) {
    shell.recorder.RecordCommand(fmt::format("(TrackSelect {} {})", static_cast<int>(how), track));
  }
}

int SetCurrentTrack(Shell& shell, int track) {
  const int previous = std::exchange(shell.document.current_track, track);
  shell.transport.ThruFollowsTrack(shell.document.StreamOf(track));
  shell.transport.RetargetRecording(track);
  // Sent last, so listeners find current_track already set.
  shell.views.BroadcastViewNotify({ChangeCode::CurrentTrack, track});
  return previous;
}

}  // namespace lumarok
