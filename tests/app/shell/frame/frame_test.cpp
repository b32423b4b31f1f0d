/*
 * Tests the main window as the place where closing, placement, dropped files, modal windows and
 * idle work meet. Many cases turn on two states, playback and unsaved changes: a note far into the
 * song keeps playback running, and CountChange makes the song ask to be saved. Song files are
 * written through the engine and reach the document only by being dropped.
 */
#include "app/shell/frame/frame.h"

#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QToolBar>

#include "app/shell/fonts.h"
#include "app/shell/frame/idle_work.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/text/conversions.h"
#include "tests/support/edge_colors.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

class FrameTest : public ProbeViewTest {
 protected:
  lumarok::Frame& Frame() { return Shell().frame; }

  std::filesystem::path WriteSong(const std::string& name) {
    AddTrack(0, {Note(5000, 60)});
    // Saving through the engine leaves the document untitled and its change count as it was.
    EXPECT_TRUE(SEQSAVEQUORVANEFILE(Sequence(), (home_ / name).c_str(), nullptr));
    return home_ / name;
  }

  void Drop(const std::vector<std::filesystem::path>& files) {
    QList<QUrl> urls;
    for (const auto& file : files) urls << QUrl::fromLocalFile(lumarok::FromPath(file));
    QMimeData data;
    data.setUrls(urls);
    // Both events are delivered directly and in the order of a real drag. They are handled before
    // sendEvent returns, so the mime data may live on the stack.
    QDragEnterEvent enter({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QDropEvent drop({}, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&Frame(), &enter);
    QApplication::sendEvent(&Frame(), &drop);
    Settle();
  }
};

TEST_F(FrameTest, CaptionStaysTrueThroughMaximisingAndRestoringAView) {
  // The view's parent is its window in the MDI area. Qt works a maximised child's title into the
  // main window's, which must not disturb the caption.
  QWidget* window = Open(kList).parentWidget();
  window->showMaximized();
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled) ");
  Song().CountChange();
  window->showNormal();
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");
}

TEST_F(FrameTest, ClosesOnlyWhenStoppedAndEveryoneAgrees) {
  // The late note keeps the song playing until the second Space stops it, so the close between
  // them meets running playback.
  AddTrack(0, {Note(5000, 60)});
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(Frame().close());
  PressKey(Qt::Key_Space);

  ProbeView& view = Open(kList);
  // A view can refuse to end, and then the frame stays open although nothing needs saving.
  view.may_end = false;
  RunCommand(CommandId::Exit);
  EXPECT_FALSE(Frame().HasEnded());

  view.may_end = true;
  Song().CountChange();
  ExpectMessage("(Untitled) has changed. Save it?", Answer::Cancel);
  RunCommand(CommandId::Exit);
  EXPECT_TRUE(Frame().isVisible());

  ExpectMessage("(Untitled) has changed. Save it?", Answer::No);
  PressKey(Qt::ALT | Qt::Key_F4);
  EXPECT_TRUE(Frame().HasEnded());
}

TEST_F(FrameTest, ComesBackWhereItWas) {
  Frame().setGeometry(40, 50, 700, 500);
  Settle();
  Restart();
  // The entry holds the window state, then left, top, width and height.
  EXPECT_EQ(Setting("Window Placements", "Main Window"), "1 40 50 700 500");
  EXPECT_EQ(Frame().geometry(), QRect(40, 50, 700, 500));

  Frame().showMaximized();
  Settle();
  Restart();
  EXPECT_TRUE(Frame().isMaximized());

  Restart({"/icon"});
  EXPECT_TRUE(Frame().isMinimized());
  Quit();
  // The maximised state is stored with the geometry of the normal window, and the minimised start
  // in between does not replace it.
  EXPECT_EQ(Setting("Window Placements", "Main Window"), "3 40 50 700 500");

  // A position beyond every screen must be corrected so that the window's centre can be seen.
  RestartWith("[Window Placements]\nMain Window=1 9000 9000 700 500\n");
  EXPECT_NE(QApplication::screenAt(Frame().geometry().center()), nullptr);
}

TEST_F(FrameTest, DroppedSongIsOpenedAndPlaybackGoesOnWithIt) {
  const auto song = WriteSong("dropped.wrk");
  ExpectMessage("Can accept only one file at a time");
  Drop({song, song});

  Song().CountChange();
  ExpectMessage("has changed. Save it?", Answer::Cancel);
  Drop({song});
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled)*");

  // Playback starts with the old song and must still be running once the dropped one has replaced
  // it.
  PressKey(Qt::Key_Space);
  ExpectMessage("has changed. Save it?", Answer::No);
  Drop({song});
  EXPECT_EQ(Caption(), "Quorvane Professional - DROPPED.WRK ");
  EXPECT_TRUE(Song().playing);
}

TEST_F(FrameTest, TheStatusLineIsSunkenACharacterInFromEitherSide) {
  Frame().resize(700, 500);
  Shell().status.MsgLine(QString(500, 'x'));  // Cut off, without widening the frame.
  Settle();
  QWidget& line = *Shell().status.Widget();
  const int inset = Shell().fonts.char_width;
  ASSERT_TRUE(line.isVisible());
  EXPECT_EQ(Frame().width(), 700);
  EXPECT_EQ(line.geometry().left(), inset);
  // QRect's right edge is the last pixel inside, left + width - 1, hence the 1 taken from the
  // bar's width.
  EXPECT_EQ(Frame().statusBar()->width() - 1 - line.geometry().right(), inset);
  EXPECT_EQ(EdgesOf(line), SunkenEdges(line));
}

TEST_F(FrameTest, FrameModalWindowKeepsEverythingElseAway) {
  const auto song = WriteSong("dropped.wrk");
  const QToolBar* bar = Frame().addToolBar("Bar");
  const auto others_visible = [&] {
    return std::array{Frame().menuBar()->isVisible(), bar->isVisible(),
                      Shell().views.MdiClient()->isVisible()};
  };
  Settle();

  QWidget preview;
  // RunFrameModal does not return until EndFrameModal is called, so the checks are queued
  // beforehand and run inside its event loop.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(preview.isVisible());
    EXPECT_THAT(others_visible(), testing::Each(false));
    EXPECT_FALSE(IsEnabled(CommandId::FileOpen));
    // Closing, dropping and playing are all tried here; the lines after the loop confirm that the
    // last two had no effect.
    EXPECT_FALSE(Frame().close());
    Drop({song});
    PressKey(Qt::Key_Space);
    Frame().EndFrameModal();
  });
  Frame().RunFrameModal(preview);
  EXPECT_THAT(others_visible(), testing::Each(true));
  EXPECT_TRUE(Song().DocumentPath().empty());
  EXPECT_FALSE(Song().playing);
}

TEST_F(FrameTest, IdleWorkGoesOnByItselfBehindADialog) {
  AddTrack(0, {Note(0, 60, 10)});
  PressKey(Qt::Key_Space);
  ExpectDialog("From", [&](Dialog& dialog) {
    // The second runs well past the short note, and playback must notice its end with the dialog
    // still open.
    timer_.Advance(1s);
    EXPECT_TRUE(Eventually([&] { return Settle(), !Song().playing; }));
    Frame().CancelOwnedDialogs();
    EXPECT_FALSE(dialog.IsOpen());
  });
  RunCommand(CommandId::MarkFromValue);
}

TEST_F(FrameTest, AutoSaveWaitsForPlaybackAndDialogsToEnd) {
  // A limit of one change means that the song is due for saving all along, so only playback or the
  // dialog can hold it back.
  RestartWith("[Lumarok]\nAutoSaveChanges=1\n");
  AddTrack(0, {Note(5000, 60)});
  Song().CountChange();
  const auto auto_saves = [&] {
    App().GetIdleWork().CheckAutoSave();
    return std::filesystem::exists(home_ / "AUTOSAVE.WRK");
  };

  PressKey(Qt::Key_Space);
  EXPECT_FALSE(auto_saves());
  PressKey(Qt::Key_Space);
  ExpectDialog("From", [&](Dialog& dialog) {
    EXPECT_FALSE(auto_saves());
    dialog.Cancel();
  });
  RunCommand(CommandId::MarkFromValue);
  EXPECT_TRUE(auto_saves());
}

}  // namespace
}  // namespace test
