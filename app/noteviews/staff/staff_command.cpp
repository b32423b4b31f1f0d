/*
 * Adds the command that opens a Staff view and works out which staves the new view starts with.
 * The song's current and selected tracks are gathered into a StaffList, which is handed to a new
 * StaffView together with the stored settings. Checks that can refuse run before the window
 * exists, so a refusal leaves no view behind.
 */
#include "app/noteviews/staff/staff_command.h"

#include <algorithm>

#include <QMdiArea>

#include "app/edit/event_edits.h"
#include "app/noteviews/staff/printing/rastral_size.h"
#include "app/noteviews/staff/staff_view.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/fonts.h"
#include "app/shell/view/view_manager.h"
#include "app/views/graph/track_graph_view.h"

namespace lumarok {
namespace {

using namespace staff;

// For the current and the selected tracks, as far as there is room.
std::optional<StaffList> ProposeStaffList(Shell& shell, int empty_key_split) {
  const Document& song = shell.document;
  // The lower bound of 1 keeps the progress total from being zero when nothing is selected.
  const int expected = std::clamp(CountSelection(song), 1, kMaxStaves);
  ProgressBox progress(shell, "Proposing staves");
  StaffList staves;
  for (int track = 0; track < kTrackCount && staves.StaffCount() < kMaxStaves; ++track) {
    if (!song.IsCurrentOrSelected(track)) continue;
    progress.ProgressUpdate(staves.TrackCount(), expected);
    // A track that cannot be made viewable gives up the whole proposal, while a track whose staves
    // no longer fit just ends the list with what it has.
    if (!MakeTrackViewable(shell, track)) return std::nullopt;
    if (!staves.Append(ProposeStaves(track, song.StreamOf(track), empty_key_split))) break;
  }
  return staves;
}

void OpenStaffView(Shell& shell, Printing& printing) {
  // Start-up has said what is wrong with the font.
  if (!shell.fonts.music) return MessageBeep();
  if (!CheckMeterLength(shell.document.CurrentSequence())) return;
  const StaffSettings settings = ReadStaffSettings(shell.settings);
  RastralSizePrint(shell.settings);
  std::optional<StaffList> staves = ProposeStaffList(shell, settings.empty_key_split);
  if (!staves) return;

  // The new window takes the full width, starts a sixth of the way down and is two thirds high: in
  // an area 600 high it runs from 100 to 500.
  const QSize area = shell.views.MdiClient()->size();
  shell.views.CreateViewWindow(
      std::make_unique<StaffView>(shell, printing, std::move(*staves), settings),
      {QRect(0, area.height() / 6, area.width(), area.height() * 2 / 3),
       shell.views.ActiveViewMaximized()});
}

}  // namespace

void AddStaffViewCommand(Shell& shell, Printing& printing) {
  shell.commands.Add({CommandId::ViewStaff, When::Always,
                      [&shell, &printing] { OpenStaffView(shell, printing); }});
}

}  // namespace lumarok
