/*
 * Registers the four commands behind the F6 keys and works out where their views open. Each key
 * activates the first open view of its kind, or opens a list or roll through a hook if there is
 * none, and then closes the event lists and piano rolls that it did not ask for.
 */
#include "app/shell/commands/dos_view_keys.h"

#include <QMdiArea>
#include <QStyle>

#include "app/shell/hooks.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

using enum CommandId;

bool ActivateFirst(ViewManager& views, CommandId kind) {
  const std::vector<View*> open = views.Views(kind);
  if (!open.empty()) views.Activate(*open.front());
  return !open.empty();
}

void CloseEvery(ViewManager& views, CommandId kind) {
  for (View* view : views.Views(kind)) view->CloseView();
}

void DosViewKey(Shell& shell, CommandId id) {
  const auto& hooks = shell.hooks.dos_views;
  if (id == DosEventList) {
    if (!ActivateFirst(shell.views, ViewEventList)) hooks.open_event_list();
  } else if (id == DosPianoRoll) {
    if (!ActivateFirst(shell.views, ViewPianoRoll)) hooks.open_piano_roll();
  } else if (ActivateFirst(shell.views, ViewTracks)) {
    (id == DosTrackPane ? hooks.focus_track_pane : hooks.focus_measure_pane)();
  }
  if (id != DosEventList) CloseEvery(shell.views, ViewEventList);
  if (id != DosPianoRoll) CloseEvery(shell.views, ViewPianoRoll);
}

}  // namespace

void AddDosViewCommands(Shell& shell) {
  for (const CommandId id : {DosTrackPane, DosMeasurePane, DosEventList, DosPianoRoll}) {
    shell.commands.Add({id, When::Always, [&shell, id] { DosViewKey(shell, id); }});
  }
}

QRect DosViewPlace(const Shell& shell) {
  const QMdiArea& client = *shell.views.MdiClient();
  const QStyle& style = *client.style();
  const int inset = style.pixelMetric(QStyle::PM_TitleBarHeight) +
                    style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  // With a title bar of 20, a frame of 4 and icons of 32, an area of 800 by 600 loses 24 at the
  // left and top and 80 at the bottom, leaving 776 by 496.
  return client.rect() -
         QMargins(inset, inset, 0, 5 * style.pixelMetric(QStyle::PM_LargeIconSize) / 2);
}

}  // namespace lumarok
