/*
 * Adds the commands that arrange, close and minimise view windows, and those that switch options.
 * Tiling and cascading both start with MakeRoom, which ends maximising, lines up the icons and
 * measures the space above them; then each window that is not minimised gets the rectangle at its
 * own index. The option commands flip a flag in the settings and write it out at once, and the
 * check marks read those same flags.
 */
#include "app/shell/view/view_commands.h"

#include <algorithm>

#include <QMdiArea>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/arrangement.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"

namespace lumarok {
namespace {

using Windows = QList<QMdiSubWindow*>;

bool IsTrackView(const QMdiSubWindow* window) {
  // Uses the window without a null test, so it must be one that ViewWindow::Of knows.
  return ViewWindow::Of(window)->Content().Kind().command == CommandId::ViewTracks;
}

// From the bottom of the pile to its top.
Windows WindowsThatAre(const Shell& shell, bool minimized) {
  Windows windows = shell.views.MdiClient()->subWindowList(QMdiArea::StackingOrder);
  windows.removeIf([=](const QWidget* window) { return window->isMinimized() != minimized; });
  return windows;
}

void Place(const Windows& windows, const std::vector<QRect>& rects) {
  // Needs at least as many rectangles as windows; the callers ask for exactly that many.
  for (int index = 0; QMdiSubWindow * window : windows) window->setGeometry(rects[index++]);
}

// Restores a maximised view and lines up the icons. Answers the room that is left above them.
QSize MakeRoom(Shell& shell) {
  if (shell.views.ActiveViewMaximized()) ViewWindow::Of(shell.views.ActiveView())->showNormal();
  // Must come before the measuring below, which reads where the icons now lie.
  ArrangeIcons(shell);
  QSize room = shell.views.MdiClient()->viewport()->size();
  for (const QWidget* icon : WindowsThatAre(shell, /*minimized=*/true)) {
    // The highest icon decides: in a room 600 high, icons at 570 and 540 leave 540, whichever
    // comes first. The clamp keeps the height from growing or falling below 0.
    room.setHeight(std::clamp(icon->y(), 0, room.height()));
  }
  return room;
}

void Tile(Shell& shell, Tiling tiling) {
  const QSize room = MakeRoom(shell);
  Windows windows = WindowsThatAre(shell, /*minimized=*/false);
  // Puts the top window first, and then Track views before all others without changing the order
  // otherwise. A pile of Tracks, A, B from the bottom becomes Tracks, B, A.
  std::ranges::reverse(windows);
  std::ranges::stable_partition(windows, IsTrackView);
  Place(windows, TiledRects(room, windows.size(), tiling));
}

void Cascade(Shell& shell) {
  const QSize room = MakeRoom(shell);
  // Stays in the order from bottom to top, so each later place in the cascade goes to a window
  // that lies above the one before.
  const Windows windows = WindowsThatAre(shell, /*minimized=*/false);
  Place(windows, CascadedRects(room, windows.size()));
}

// Leaves the Track view on top.
void ForOtherViews(Shell& shell, void (*action)(QWidget& window)) {
  // Views() answers a copy, so an action that closes a view does not disturb the loop.
  for (const View* view : shell.views.Views()) {
    ViewWindow* window = ViewWindow::Of(view);
    if (!IsTrackView(window)) action(*window);
  }
  // Done last, since closing or minimising windows can make another one active.
  for (const View* view : shell.views.Views(CommandId::ViewTracks)) {
    shell.views.MdiClient()->setActiveSubWindow(ViewWindow::Of(view));
  }
}

void FlipSetting(const Settings& settings, bool& setting, std::string_view key) {
  setting = !setting;
  settings.WriteIniInt(kMainSection, key, setting);
}

void ToggleAutoActivate(Settings& settings) {
  FlipSetting(settings, settings.win_auto_activate, "WinAutoActivate");
  // The two settings are made opposites here: with activation by movement on, the first click is
  // not swallowed.
  settings.win_eat_first_click = !settings.win_auto_activate;
  settings.WriteIniInt(kMainSection, "WinEat1stClick", settings.win_eat_first_click);
}

void ToggleRememberLayout(Settings& settings) {
  FlipSetting(settings, settings.remember_windows, "RememberWindows");
  // The question comes only after remembering has been switched off.
  if (settings.remember_windows) return;
  if (AskYesNo("Restore to 'factory default' layout?",
               {.help = HelpFor(CommandId::RememberLayout)})) {
    // The list of open views goes only if deleting the placements has answered true.
    if (settings.DeleteSection(kPlacementsSection)) settings.DeleteSection(kOpenViewsSection);
  }
}

}  // namespace

void AddViewCommands(Shell& shell) {
  using enum CommandId;
  const auto add = [&shell](CommandId id, CommandHandler run, const bool* check_mark = nullptr) {
    Command command{id, When::Always, std::move(run)};
    // Keeps the pointer and reads the flag each time it is asked, so the flag must live as long as
    // the command. Those passed below are members of the shell's settings.
    if (check_mark) command.checked = [check_mark] { return *check_mark; };
    shell.commands.Add(std::move(command));
  };

  add(TileInRows, [&shell] { Tile(shell, Tiling::Rows); });
  add(TileInColumns, [&shell] { Tile(shell, Tiling::Columns); });
  // Qualified, because the enumerators brought in above hide the functions of the same name.
  add(Cascade, [&shell] { lumarok::Cascade(shell); });
  add(ArrangeIcons, [&shell] { lumarok::ArrangeIcons(shell); });
  add(CloseAll, [&shell] { ForOtherViews(shell, [](QWidget& window) { window.close(); }); });
  add(MinimizeAll,
      [&shell] { ForOtherViews(shell, [](QWidget& window) { window.showMinimized(); }); });

  // The handlers that capture this reference are bound to the settings object itself, so they may
  // run after this function has returned.
  Settings& settings = shell.settings;
  add(
      AutoActivate, [&settings] { ToggleAutoActivate(settings); }, &settings.win_auto_activate);
  add(
      DosViewKeys, [&settings] { FlipSetting(settings, settings.dos_view_keys, "DosViewKeys"); },
      &settings.dos_view_keys);
  add(
      RememberLayout, [&settings] { ToggleRememberLayout(settings); }, &settings.remember_windows);
}

void ArrangeIcons(Shell& shell) {
  // Creation order gives an icon the same place among the others each time, while stacking order
  // would change with every activation.
  Windows icons = shell.views.MdiClient()->subWindowList(QMdiArea::CreationOrder);
  icons.removeIf([](const QWidget* window) { return !window->isMinimized(); });
  // The first icon's size serves for all below, so there must be one.
  if (icons.isEmpty()) return;
  const QSize area = shell.views.MdiClient()->viewport()->size();
  Place(icons, IconRects(area, icons.size(), icons.first()->size()));
}

}  // namespace lumarok
