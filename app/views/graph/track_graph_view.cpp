/*
 * Binds a graph view to one track by number and looks the stream up anew on each call, so no
 * stream handle is kept here that could go stale. A track picked by the user and one renumbered by
 * a notice both pass through SetTrack, which keeps number and caption in step. OnChange drops some
 * notices, closes the view on others and leaves the rest to GraphView.
 */
#include "app/views/graph/track_graph_view.h"

#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/help/help.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

bool MakeTrackViewable(Shell& shell, int track, const ChangeListener* sender) {
  // Only a stream made below is announced; a track that has one succeeds silently.
  if (shell.document.StreamOf(track)) return true;
  if (!shell.document.EnsureStream(track)) {
    ErrorBox("Cannot allocate new track");
    return false;
  }
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track}, sender);
  return true;
}

TrackGraphView::TrackGraphView(Shell& shell, const GraphKind& kind, int track)
    : GraphView(shell, kind) {
  AddButton(kTrackButton, "TRKUPDN", "Pick another track (T)", [this] { PickTrack(); });
  AddKey(Qt::Key_T, kTrackButton);
  SetTrack(track);
}

HSTREAM TrackGraphView::Stream() const {
  return shell_.document.StreamOf(track_);
}

void TrackGraphView::SetTrack(int track) {
  track_ = track;
  SetViewCaption(MenuCommandText(Kind().command), track_);
}

void TrackGraphView::PickTrack() {
  const HelpContext help = HelpFor(Kind().command);
  shell_.help.SetHelpContext(help);
  const std::optional<int> track = PickTrackNumber(shell_, track_);
  // The view can close while the picker is up, and then nothing of it may be changed.
  if (!track || IsClosed()) return;
  if (!shell_.document.StreamOf(*track) &&
      !AskOkCancel("This track is blank.  Create?", {.help = help, .owner = this})) {
    return;
  }
  if (!MakeTrackViewable(shell_, *track, this)) return;
  SetTrack(*track);
  SaveZoom();
  RepaintAll();
}

void TrackGraphView::OnActivated(bool active) {
  GraphView::OnActivated(active);
  if (active) shell_.transport.ThruFollowsTrack(Stream());
}

void TrackGraphView::OnChange(const ViewNotify& change) {
  using enum ChangeCode;
  switch (change.code) {
    case Tempos:
    case PortOrChannel:
    case VolumeOrPan:
    case KeyOffset:
      return;
    case TrackName:
    case TracksShifted:
    case TracksRenumbered:
      // SetTrack renews the caption even when the number stays the same.
      return SetTrack(change.NewNumberOf(track_));
    case Events:
      // Events on other tracks stop here and never reach GraphView.
      if (change.Concerns(track_)) GraphView::OnChange(change);
      return;
    case StreamDestroyed:
      if (change.Concerns(track_)) CloseView();
      return;
    case DocumentClosing:
      return CloseView();
    default:
      return GraphView::OnChange(change);
  }
}

}  // namespace lumarok
