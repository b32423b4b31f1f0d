/*
 * Checks the texts of the menus, how their items follow the state of the commands, and how menus
 * are worked from the keyboard. Enabled state, check mark and text come from each command's row
 * when a menu is opened, so tests look an item up again after a change and do not keep it. Popup
 * menus are covered as well, with items that the test supplies.
 */
#include "app/shell/commands/menus.h"

#include <QMenuBar>

#include "app/shell/frame/frame.h"
#include "app/shell/help/help.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::When;

using MenusTest = ProbeViewTest;

void CheckItems(const std::vector<lumarok::MenuItem>& items) {
  // Letters must differ within one menu only. Each submenu starts a new set in the recursive call.
  QString mnemonics;
  for (const lumarok::MenuItem& item : items) {
    const QString text = item.text;
    if (text.contains('&')) {
      const QChar letter = text[text.indexOf('&') + 1].toUpper();
      EXPECT_FALSE(mnemonics.contains(letter)) << item.text;
      mnemonics += letter;
    }
    // Items without a command, such as those that open a submenu, need no explanation.
    if (item.id != lumarok::CommandId::None) {
      EXPECT_STRNE(item.status, "") << item.text;
    }
    CheckItems(item.items);
  }
}

TEST(MenuTexts, EveryCommandIsExplainedAndHasALetterOfItsOwn) {
  CheckItems(lumarok::MainMenus());
}

TEST(MenuTexts, GiveCommandsTheirPlainNames) {
  using enum lumarok::CommandId;
  EXPECT_EQ(lumarok::MenuCommandText(EditPasteToTrack), "Paste To One Track");
  EXPECT_EQ(lumarok::MenuCommandText(Record), "Record");
  EXPECT_EQ(lumarok::MenuCommandText(EditFitImprov), "Improvisation");
  EXPECT_EQ(lumarok::MenuCommandText(None), "");
}

TEST_F(MenusTest, ItemsFollowTheirRowsEachTimeTheMenuOpens) {
  bool on = false;
  QString text = "&To Time";
  const auto is_on = [&] { return on; };
  // The row of To Time refers to the locals of this test for its state and text, so changing them
  // is enough to change the item. The row of Improvisation stays disabled throughout.
  Shell().commands.Add({CommandId::EditFitImprov, When::Stopped, [] {}, [] { return false; }});
  Shell().commands.Add(
      {CommandId::EditFitToTime, When::Stopped, [] {}, is_on, is_on, [&] { return text; }});
  // A submenu is enabled when one of its items is. Here both are off at first, and To Time alone
  // brings it back.
  EXPECT_FALSE(MenuItem("Edit/Fit")->isEnabled());
  EXPECT_FALSE(MenuItem("Edit/Fit/To Time")->isChecked());

  on = true;
  text = "&Renamed";
  EXPECT_TRUE(MenuItem("Edit/Fit")->isEnabled());
  EXPECT_TRUE(MenuItem("Edit/Fit/Renamed")->isChecked());
  EXPECT_FALSE(MenuItem("Edit/Fit/Improvisation")->isEnabled());

  AddTrack(0, {Note(5000, 60)});
  // The row still says yes, but it is for a stopped song, so playback disables the item.
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(MenuItem("Edit/Fit/Renamed")->isEnabled());
  // An item whose text comes out empty is left out of the menu.
  text.clear();
  EXPECT_EQ(MenuItem("Edit/Fit/Renamed"), nullptr);
  EXPECT_EQ(MenuItem("File/Last file 1"), nullptr);
}

TEST_F(MenusTest, ExplainTheHighlightedItemAndRunItFromTheKeyboard) {
  // Now is 0, so a From that is not 0 makes the command's effect visible.
  SetRange(100, 200);
  PressKey(Qt::ALT | Qt::Key_M);
  ASSERT_NE(QApplication::activePopupWidget(), nullptr);
  PressKey(Qt::Key_Up);
  PressKey(Qt::Key_Up);
  EXPECT_EQ(StatusText(), " Select all tracks and set From/Thru to cover whole song");

  // While the menu is up, a letter picks an item in it and does not reach the command that the
  // same key has outside.
  Type("r");  // From = Now, and not Record.
  EXPECT_EQ(Song().from, 0u);
  EXPECT_FALSE(Song().playing);
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
  EXPECT_EQ(Shell().help.GetHelpContext(), HelpFor(CommandId::MarkFromNow));
}

TEST_F(MenusTest, GiveTheKeysBackAfterEscape) {
  AddTrack(0, {Note(5000, 60)});
  // With no widget in focus, Space can only start playback if the menu bar has let go of the
  // keyboard.
  if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
  PressKey(Qt::ALT | Qt::Key_M);
  // The first Escape closes the menu, the second leaves the menu bar.
  PressKey(Qt::Key_Escape);
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
  PressKey(Qt::Key_Space);
  EXPECT_TRUE(Song().playing);
}

TEST_F(MenusTest, F1ShowsHelpForAnItemInsteadOfRunningIt) {
  PressKey(Qt::ALT | Qt::Key_M);
  PressKey(Qt::Key_F1);  // On "From Value...", whose dialog would fail the test.
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(std::ranges::any_of(QApplication::topLevelWidgets(), [](const QWidget* window) {
    return window->objectName() == "HELP" && window->isVisible();
  }));
}

TEST_F(MenusTest, WindowMenuListsTheViewsAndSwitchesBetweenThem) {
  ProbeView& first = Open(kList);
  first.setWindowTitle("Drums");
  Open(kList).setWindowTitle("Bass");
  // Views are numbered in the order they were opened, and the check marks the active one.
  EXPECT_TRUE(MenuItem("Window/2 Bass")->isChecked());
  ChooseMenuItem("Window/1 Drums");
  EXPECT_EQ(Shell().views.ActiveView(), &first);

  first.CloseView();
  EXPECT_EQ(MenuItem("Window/1 Drums"), nullptr);
}

TEST_F(MenusTest, PopupMenuRunsItsCommandOnceItHasClosed) {
  SetRange(100, 200);
  // The fifth value of RecentFile4 hides the item when its command is not available. TrackUnsolo
  // lacks it and is greyed instead.
  const lumarok::MenuItem items[] = {{CommandId::MarkFromStart, "&Start"},
                                     {CommandId::RecentFile4, "&Nothing", "", {}, true},
                                     {CommandId::TrackUnsolo, "&Greyed"}};
  ExpectPopupMenu("Start", [&](QMenu& menu) {
    EXPECT_EQ(MenuItem("Nothing", &menu), nullptr);
    EXPECT_FALSE(MenuItem("Greyed", &menu)->isEnabled());
    MenuItem("Start", &menu)->hover();
    // The item brings no status text, so this one belongs to the command.
    EXPECT_EQ(StatusText(), " Set From to the start of the song");
  });
  RunPopupMenu(Shell(), &Shell().frame, {50, 50}, items);
  // The command waits until the menu has closed, so it needs this to run before From is checked.
  Settle();
  EXPECT_EQ(Song().from, 0u);
}

}  // namespace
}  // namespace test
