/*
 * Checks where a key press ends up: with a key binding, a text field, the active view or a menu
 * command. Watch replaces a command's work with an entry in a list, and TakeRun hands over that
 * list and empties it, so each check sees only the keys pressed since the last one. Commands that
 * are not watched do their real work, as in the tests for beeps and view keys.
 */
#include "app/shell/commands/menus.h"
#include "app/shell/frame/frame.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class KeyRouterTest : public ProbeViewTest {
 protected:
  // Puts a note of the command in the place of its work.
  void Watch(CommandId id) {
    // The replacement is available in every state, so a command that would be disabled just now
    // can still be checked.
    Shell().commands.Add({id, lumarok::When::Always, [this, id] { run_.push_back(id); }});
  }
  std::vector<CommandId> TakeRun() { return std::exchange(run_, {}); }

  void PressShownShortcuts(const std::vector<lumarok::MenuItem>& items) {
    for (const lumarok::MenuItem& item : items) {
      // Submenus are walked first; an entry without text after the tab has no shortcut to press.
      PressShownShortcuts(item.items);
      const QString shortcut = QString(item.text).section('\t', 1);
      if (shortcut.isEmpty()) continue;
      Watch(item.id);
      // Menus spell some keys differently from Qt, so "NumPad5" becomes "Clear" and "Dn" becomes
      // "Down" before parsing.
      PressKey(
          QKeySequence(QString(shortcut).replace("NumPad5", "Clear").replace("Dn", "Down"))[0]);
      EXPECT_THAT(TakeRun(), ElementsAre(item.id)) << item.text;
    }
  }

 private:
  std::vector<CommandId> run_;
};

TEST_F(KeyRouterTest, EveryShortcutThatAMenuShowsRunsItsCommand) {
  Open(kList);
  PressShownShortcuts(lumarok::MainMenus());
}

TEST_F(KeyRouterTest, TextKeysGoToAViewOrAFieldThatTakesText) {
  for (const CommandId id : {CommandId::Record, CommandId::Play, CommandId::GotoFrom}) Watch(id);
  ProbeView& view = Open(kList);
  Type("rR ");
  // Shortcuts of one letter work in either case, so "r" and "R" both record.
  EXPECT_THAT(TakeRun(), ElementsAre(CommandId::Record, CommandId::Record, CommandId::Play));

  view.takes_text = true;
  Type("r ");
  // Taking text claims the letter and the blank, but a function key still runs its command.
  PressKey(Qt::Key_F7);
  EXPECT_THAT(TakeRun(), ElementsAre(CommandId::GotoFrom));

  view.takes_text = false;
  auto* edit = new QLineEdit(&view);
  edit->show();
  edit->setFocus();
  // A focused field gets the text even if the view around it takes none.
  Type("r ");
  EXPECT_EQ(edit->text(), "r ");
  EXPECT_THAT(TakeRun(), IsEmpty());
}

TEST_F(KeyRouterTest, ActiveViewMayTakeACommandForItself) {
  Watch(CommandId::EditCopy);
  ProbeView& view = Open(kList);
  view.own_command = CommandId::EditCopy;
  PressKey(Qt::Key_F2);
  // The view's own handling replaces the command, so the watched one must not run as well.
  EXPECT_EQ(view.own_runs, 1);
  EXPECT_THAT(TakeRun(), IsEmpty());
}

TEST_F(KeyRouterTest, DisabledCommandsOnlyBeep) {
  AddTrack(0, {Note(5000, 60)});
  PressKey(Qt::Key_Space);
  // The command cannot run during playback, so the key gives one beep and no dialog.
  PressKey(Qt::Key_F5);
  EXPECT_EQ(TakeBeeps(), 1);

  ExpectDialog("From", [&](Dialog& dialog) {
    // Sends Space to the frame behind the modal dialog. It must not stop the song.
    PressKey(Qt::Key_Space, &Shell().frame);
    dialog.Cancel();
  });
  RunCommand(CommandId::MarkFromValue);
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_TRUE(Song().playing);
}

TEST_F(KeyRouterTest, BindingsComeFirstAndAlsoWorkInDialogs) {
  Watch(CommandId::GotoFrom);
  int taken = 0;
  // Returning true claims the key. The count rises only for F7: once in the main window and once
  // in the dialog that F5 opens.
  Shell().frame.key_bindings = [&](const QKeyEvent& key) {
    return key.key() == Qt::Key_F7 && ++taken;
  };
  PressKey(Qt::Key_F7);
  ExpectDialog("Go To", [](Dialog& dialog) { PressKey(Qt::Key_F7), dialog.Cancel(); });
  PressKey(Qt::Key_F5);
  EXPECT_EQ(taken, 2);
  EXPECT_THAT(TakeRun(), IsEmpty());
}

TEST_F(KeyRouterTest, DosViewKeysShowOneViewAndCloseTheOthers) {
  lumarok::ViewManager& views = Views();
  ProbeView& list = Open(kList);
  Open(kList);
  Open(kTracks);
  Open(kRoll);
  // Without the setting this key only changes the active window, so the piano roll stays.
  PressKey(Qt::CTRL | Qt::Key_F6);  // Still the next window.
  EXPECT_EQ(views.Views(CommandId::ViewPianoRoll).size(), 1u);

  Shell().settings.dos_view_keys = true;
  PressKey(Qt::CTRL | Qt::Key_F6);
  // Of the two lists, the one opened first becomes active. Both stay, as only views of other kinds
  // are closed.
  EXPECT_EQ(views.ActiveView(), &list);
  EXPECT_EQ(views.Views(CommandId::ViewEventList).size(), 2u);
  EXPECT_THAT(views.Views(CommandId::ViewPianoRoll), IsEmpty());

  auto& hooks = Shell().hooks.dos_views;
  // No piano roll is left, so the key has to ask this hook for a new one.
  hooks.open_piano_roll = [this] { Open(kRoll); };
  PressKey(Qt::ALT | Qt::Key_F6);
  EXPECT_EQ(views.ActiveView()->Kind().command, CommandId::ViewPianoRoll);
  EXPECT_THAT(views.Views(CommandId::ViewEventList), IsEmpty());

  bool measure_pane = false;
  hooks.focus_measure_pane = [&] { measure_pane = true; };
  PressKey(Qt::SHIFT | Qt::Key_F6);
  // Shift+F6 returns to the track view and also moves the focus to its measure pane through the
  // hook.
  EXPECT_TRUE(measure_pane);
  EXPECT_EQ(views.ActiveView()->Kind().command, CommandId::ViewTracks);
  EXPECT_THAT(views.Views(CommandId::ViewPianoRoll), IsEmpty());
}

TEST_F(KeyRouterTest, ScrollLockTogglesOnceForEachPress) {
  Open(kList);
  for (const bool on : {true, false}) {
    PressKey(Qt::Key_ScrollLock);
    EXPECT_EQ(Shell().frame.ScrollLockOn(), on);
  }
}

}  // namespace
}  // namespace test
