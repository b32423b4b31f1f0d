#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "app/shell/control_bar/click_activation.h"
#include "app/shell/frame/frame.h"
#include "tests/app/shell/control_bar/bar_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using enum ControlBarState;

constexpr QPoint kGrip(20, 3);

class ControlBarTest : public BarTest {
 protected:
  Frame& Window() { return Shell().frame; }

  QRect InFrame(const QWidget& widget) {
    return {Window().mapFromGlobal(widget.mapToGlobal(QPoint())), widget.size()};
  }

  // Between the menu and the status line.
  QRect Client() {
    return Window().rect() -
           QMargins(0, Window().menuBar()->height(), 0, Window().statusBar()->height());
  }

  void DragTo(QPoint in_frame) {
    MouseDrag(&Bar(), {kGrip, Bar().mapFromGlobal(Window().mapToGlobal(in_frame))});
  }
};

TEST_F(ControlBarTest, DocksToEachSideAndLeavesTheRestToTheViews) {
  const QRect client = Client();
  const QPoint middle = client.center();
  const std::tuple<QPoint, ControlBarState, QPoint> drops[] = {
      {{client.left() + 5, middle.y()}, Left, client.topLeft()},
      {{middle.x(), client.bottom() - 5}, Bottom, client.bottomLeft()},
      {{client.right() + 5, middle.y()}, Right, client.topRight()},
      {client.topRight(), Top, client.topLeft()}};
  for (const auto& [pointer, state, corner] : drops) {
    DragTo(pointer);
    EXPECT_EQ(Bar().GetControlBarState(), state);
    const QRect bar = InFrame(Bar());
    const QRect views = InFrame(*Shell().views.MdiClient());
    EXPECT_TRUE(Bar().isVisible() && bar.contains(corner));
    EXPECT_FALSE(bar.intersects(views));
    EXPECT_EQ(bar | views, client);
    EXPECT_EQ(Item(kFrameRateDisplay)->size().isEmpty(), state == Left || state == Right);
  }
}

TEST_F(ControlBarTest, ComesBackDockedAlongWithTheViews) {
  DragTo({0, Client().center().y()});
  RunCommand(CommandId::ViewTempo);
  RunCommand(CommandId::ViewMarkers);
  Restart();
  EXPECT_EQ(Setting("Control Bar", "State"), "256");
  EXPECT_EQ(Window().toolBarArea(&Bar()), Qt::LeftToolBarArea);
  EXPECT_EQ(Shell().views.Views(CommandId::ViewTempo).size(), 1u);
  EXPECT_EQ(Shell().views.Views(CommandId::ViewMarkers).size(), 1u);
}

TEST_F(ControlBarTest, FloatsInTheLayoutItHadAndComesBackThere) {
  DragTo({0, Client().center().y()});
  DragTo({200, 150});
  const QPoint corner = Window().mapToGlobal(QPoint(200, 150)) - kGrip;
  EXPECT_EQ(InFrame(*Shell().views.MdiClient()), Client());

  Restart();
  EXPECT_EQ(Bar().GetControlBarState(), FloatingVertical);
  EXPECT_TRUE(Bar().isWindow() && Bar().isVisible());
  EXPECT_EQ(Bar().pos(), corner);

  Restart({"-ICON"});
  EXPECT_FALSE(Bar().isVisible());
  Window().showNormal();
  Settle();
  EXPECT_TRUE(Bar().isVisible());
}

TEST_F(ControlBarTest, MakesDoWithUselessSettings) {
  RestartWith("[Control Bar]\nState=0\n");
  EXPECT_EQ(Bar().GetControlBarState(), Top);
  RestartWith("[Control Bar]\nState=4112\nX=9000\nY=-700\n");
  EXPECT_EQ(Bar().GetControlBarState(), FloatingHorizontal);
  const QPoint off_centre = Bar().geometry().center() - Bar().screen()->geometry().center();
  EXPECT_LE(off_centre.manhattanLength(), 2);
}

TEST_F(ControlBarTest, TheClickThatActivatesTheFrameDoesNothingElse) {
  QWidget other_window;
  other_window.show();
  other_window.activateWindow();
  Settle();
  Click(kLoopButton);
  EXPECT_TRUE(Window().isActiveWindow());
  EXPECT_FALSE(IsOn(kLoopButton));
  Click(kLoopButton);
  EXPECT_TRUE(IsOn(kLoopButton));
}

// A window manager brings the program back on the press, and passes the press on after that.
TEST_F(ControlBarTest, TheClickThatBroughtTheProgramBackDoesNothingElse) {
  AddTrack(0, {Note(1000, 60)});
  // As the desktop tells it; in between another program's window is active.
  const auto come_back = [this] {
    QWidget other_program;
    other_program.show();
    other_program.activateWindow();
    Settle();
    QApplicationStateChangeEvent away(Qt::ApplicationInactive);
    QApplication::sendEvent(qApp, &away);
    Window().activateWindow();
    Settle();
    QApplicationStateChangeEvent back(Qt::ApplicationActive);
    QApplication::sendEvent(qApp, &back);
    ASSERT_TRUE(Window().isActiveWindow());
  };
  come_back();
  Click(kPlayButton);
  EXPECT_FALSE(Song().playing);
  Click(kPlayButton);
  EXPECT_TRUE(Song().playing);
  Click(kPlayButton);

  // The user has done something since, or it is too long ago to be this click.
  come_back();
  MouseHover(Item(kRecordButton), {1, 1});
  Click(kLoopButton);
  EXPECT_TRUE(IsOn(kLoopButton));
  come_back();
  QTest::qWait(ClickActivation::kPressDelay.count());
  Click(kLoopButton);
  EXPECT_FALSE(IsOn(kLoopButton));
}

// Another window of the program, such as the help, was in front: the window manager activates the
// frame first and then passes the press on.
TEST_F(ControlBarTest, TheClickThatBroughtTheFrameBackFromAnotherOfItsWindowsDoesNothingElse) {
  AddTrack(0, {Note(1000, 60)});
  QWidget help;
  help.show();
  help.activateWindow();
  Settle();
  Window().activateWindow();
  Settle();
  ASSERT_TRUE(Window().isActiveWindow());
  Click(kPlayButton);
  EXPECT_FALSE(Song().playing);
  Click(kPlayButton);
  EXPECT_TRUE(Song().playing);
  Click(kPlayButton);
}

// While a modal dialog is up the bar takes no click, so none brings the frame back from it.
TEST_F(ControlBarTest, AClickRightAfterAModalDialogCounts) {
  QDialog dialog(&Window());
  dialog.setModal(true);
  dialog.show();
  dialog.activateWindow();
  Settle();
  ASSERT_FALSE(Window().isActiveWindow());
  dialog.accept();
  Window().activateWindow();
  Settle();
  ASSERT_TRUE(Window().isActiveWindow());
  Click(kLoopButton);
  EXPECT_TRUE(IsOn(kLoopButton));
}

// The program was away when the dialog went, so the click that brings it back activates the frame.
TEST_F(ControlBarTest,
       TheClickThatBringsTheProgramBackAfterAModalDialogWentMeanwhileDoesNothingElse) {
  QDialog dialog(&Window());
  dialog.setModal(true);
  dialog.show();
  dialog.activateWindow();
  Settle();
  QApplicationStateChangeEvent away(Qt::ApplicationInactive);
  QApplication::sendEvent(qApp, &away);
  dialog.accept();
  Window().activateWindow();
  Settle();
  QApplicationStateChangeEvent back(Qt::ApplicationActive);
  QApplication::sendEvent(qApp, &back);
  ASSERT_TRUE(Window().isActiveWindow());
  Click(kLoopButton);
  EXPECT_FALSE(IsOn(kLoopButton));
  Click(kLoopButton);
  EXPECT_TRUE(IsOn(kLoopButton));
}

}  // namespace
}  // namespace test
