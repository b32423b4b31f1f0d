/*
 * Checks the commands that arrange, minimize and close view windows, and the rules by which the
 * mouse activates a view. Each test starts with a track view and a list view, runs menu commands
 * or mouse input, and compares window geometry, the active view and the mouse events that got
 * through. The last test follows the stored layout into the settings file.
 */
#include <QAction>

#include "app/shell/settings/settings.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using testing::ElementsAre;

constexpr QPoint kInside(20, 20);

class ViewCommandsTest : public ProbeViewTest {
 protected:
  void SetUp() override {
    ProbeViewTest::SetUp();
    tracks_ = &Open(kTracks);
    // Opened second, so the list view is the active one at the start of each test.
    list_ = &Open(kList);
  }

  // Window positions are relative to the viewport of the MDI area, which is why its rectangle is
  // the measure for them.
  QRect Area() { return Views().MdiClient()->viewport()->rect(); }

  ProbeView* tracks_;
  ProbeView* list_;
};

TEST_F(ViewCommandsTest, TilingPutsTheTrackViewFirstAndKeepsTheActiveView) {
  const int width = Area().width(), height = Area().height();
  // Tiling also has to bring a maximized window back to normal, or the rectangles below could not
  // hold.
  list_->Window().showMaximized();
  RunCommand(CommandId::TileInRows);
  EXPECT_EQ(tracks_->Window().geometry(), QRect(0, 0, width, height / 2));
  // The last tile takes what the division leaves: a height of 401 gives 200 and 201, so no pixel
  // row stays uncovered.
  EXPECT_EQ(list_->Window().geometry(), QRect(0, height / 2, width, height - height / 2));
  RunCommand(CommandId::TileInColumns);
  EXPECT_EQ(tracks_->Window().geometry(), QRect(0, 0, width / 2, height));
  EXPECT_EQ(list_->Window().geometry(), QRect(width / 2, 0, width - width / 2, height));
  EXPECT_EQ(Views().ActiveView(), list_);
}

TEST_F(ViewCommandsTest, ManyTilesFillTheRoomAboveTheIconsWithoutOverlap) {
  for (int more = 0; more < 4; ++more) Open(kList);
  // Leaves five windows to tile, the track view and the four new ones, with one icon below them.
  list_->Window().showMinimized();
  RunCommand(CommandId::TileInRows);
  QRegion covered;
  for (const QWidget* window : Views().MdiClient()->subWindowList()) {
    EXPECT_FALSE(covered.intersects(window->geometry()));
    covered += window->geometry();
  }
  const QRect icon = list_->Window().geometry();
  EXPECT_EQ(icon.bottomLeft(), Area().bottomLeft());
  // Together with the overlap check this proves an exact fit: the tiles reach the full width and
  // end right where the icon begins.
  EXPECT_EQ(covered - icon, QRegion(0, 0, Area().width(), icon.top()));
}

TEST_F(ViewCommandsTest, ACascadeLeavesTheActiveViewOnTop) {
  Views().Activate(*tracks_);
  RunCommand(CommandId::Cascade);
  // The inactive view takes the corner and the active one the later, lower place, so that it
  // covers the other.
  EXPECT_EQ(list_->Window().pos(), QPoint(0, 0));
  EXPECT_GT(tracks_->Window().y(), 0);
  EXPECT_TRUE(Area().contains(tracks_->Window().geometry()));
}

TEST_F(ViewCommandsTest, MinimizeAllAndCloseAllSpareTheTrackView) {
  ProbeView& tempo = Open(kTempo);
  RunCommand(CommandId::MinimizeAll);
  EXPECT_TRUE(list_->Window().isMinimized() && tempo.Window().isMinimized());
  EXPECT_FALSE(tracks_->Window().isMinimized());
  EXPECT_EQ(Views().ActiveView(), tracks_);

  tempo.Window().move(200, 10);
  RunCommand(CommandId::ArrangeIcons);
  // In Qt the right edge of a rectangle is its last pixel, so one more is needed to stand next to
  // it.
  EXPECT_EQ(tempo.Window().pos(), list_->Window().geometry().topRight() + QPoint(1, 0));

  RunCommand(CommandId::CloseAll);
  EXPECT_THAT(Views().Views(), ElementsAre(tracks_));
}

TEST_F(ViewCommandsTest, TheClickThatActivatesAViewDoesNothingElse) {
  // Merely moving the pointer over a view does not activate it while the automatic mode is off.
  MouseHover(tracks_, kInside);
  EXPECT_EQ(Views().ActiveView(), list_);
  MouseDrag(tracks_, {kInside, kInside * 2});
  EXPECT_EQ(Views().ActiveView(), tracks_);
  // The whole drag is swallowed, not just the press, or the view would see movement without a
  // beginning.
  EXPECT_EQ(tracks_->mouse_events, 0);
  MouseClick(tracks_, kInside);
  // A click counts as two events, press and release.
  EXPECT_EQ(tracks_->mouse_events, 2);

  MouseClick(list_, kInside, {Qt::RightButton});
  EXPECT_EQ(Views().ActiveView(), list_);
  // The right button activates the view and still reaches it.
  EXPECT_EQ(list_->mouse_events, 2);

  Shell().settings.win_eat_first_click = false;
  MouseClick(tracks_, kInside);
  EXPECT_EQ(Views().ActiveView(), tracks_);
  EXPECT_EQ(tracks_->mouse_events, 4);
}

TEST_F(ViewCommandsTest, WithAutoActivateThePointerActivates) {
  ChooseMenuItem("View/Options/Auto Activate");
  EXPECT_TRUE(MenuItem("View/Options/Auto Activate")->isChecked());
  // Switching this option on also switches off the swallowing of the first click, hence 1 followed
  // by 0.
  EXPECT_EQ(Setting("Lumarok", "WinAutoActivate") + Setting("Lumarok", "WinEat1stClick"), "10");
  MouseHover(tracks_, kInside);
  EXPECT_EQ(Views().ActiveView(), tracks_);
  EXPECT_EQ(KeyTarget(), tracks_);
}

TEST_F(ViewCommandsTest, SwitchingRememberLayoutOffOffersToForgetIt) {
  Views().SaveOpenViews();
  ExpectMessage("Restore to 'factory default' layout?", Answer::No);
  RunCommand(CommandId::RememberLayout);
  EXPECT_EQ(Setting("Lumarok", "RememberWindows"), "0");
  // Answering No stops the remembering but keeps what is already stored.
  EXPECT_NE(Setting("Window Placements", "Tracks"), "");

  // Switches the option on again, which asks nothing; the question comes only when it is switched
  // off.
  RunCommand(CommandId::RememberLayout);
  ExpectMessage("Restore to 'factory default' layout?", Answer::Yes);
  RunCommand(CommandId::RememberLayout);
  // Closing a view and quitting are both occasions to store a layout, and neither may bring the
  // erased entries back.
  list_->CloseView();
  Quit();
  EXPECT_EQ(Setting("Window Placements", "Tracks") + Setting("Window Placements", "EV.P") +
                Setting("Open Views", "Tempo"),
            "");
  const std::string settings = home_.Read("LUMAROK.INI");
  EXPECT_EQ(settings.find("[Window Placements]"), std::string::npos) << settings;
  EXPECT_EQ(settings.find("[Open Views]"), std::string::npos) << settings;
}

}  // namespace
}  // namespace test
