/*
 * Drives the track pane with simulated keys and mouse, then checks the song's streams, the text of
 * the cells, the recorded command lines and the saved settings. Small helpers aim at a cell by
 * column kind and track, read a stream's parameters and type into the inline editor. An editor,
 * dialog or pop-up menu has to be announced before the input that opens it, since its script runs
 * while that input is handled. Tests about settings quit or restart the program before they read
 * the stored values.
 */
#include "app/views/track/track_pane.h"

#include <QAction>
#include <QScrollBar>
#include <gmock/gmock.h>

#include "app/shell/document/patch_names.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/settings/settings.h"
#include "app/views/track/track_cells.h"
#include "app/views/track/track_params_dialog.h"
#include "app/views/track/track_splitter.h"
#include "tests/support/track_view_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using enum ColumnKind;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// Combining two buttons gives the flags type Qt::MouseButtons, so the value goes through an
// integer to become a plain Qt::MouseButton again.
constexpr auto kBothButtons = Qt::MouseButton((Qt::LeftButton | Qt::RightButton).toInt());

class TrackPaneTest : public TrackViewTest {
 protected:
  // In the default order, a column's position is the number of its kind.
  QPoint Cell(ColumnKind kind, int track) {
    // Once a column has been moved, the same call hits whichever column now has that place, so
    // positions are best taken before a title is dragged.
    return Tracks().CellRect(static_cast<int>(kind), track).center();
  }
  // The titles are the row just above the top visible track: with track 0 on top, that is row -1.
  QPoint Title(ColumnKind kind) { return Cell(kind, Tracks().TopTrack() - 1); }
  void Click(ColumnKind kind, int track) { MouseClick(&Tracks(), Cell(kind, track)); }

  // Reads the stream itself, so it tells what a key or a drag stored and not what the pane shows.
  // Channel, patch and volume read -1 while they are not set.
  int Param(StreamParam id, int track = 0) { return SEQGETSTREAMPARAM(Song().StreamOf(track), id); }

  // Fetches the parameters anew on each call, so an edit made just before is seen.
  QString Shown(ColumnKind kind, int track = 0) {
    const HSTREAM stream = Song().StreamOf(track);
    return CellText(Shell(), stream, StreamParams(stream), kind);
  }

  // The first key opens the editor. Without Return at the end, Esc closes it.
  void Edit(const QString& keys) {
    // For "12\n", the 1 typed below opens the editor, and the 2 and Return are typed from in here.
    // For "x" nothing is left to type, and Esc follows.
    ExpectInlineEdit([keys](QLineEdit&) {
      Type(keys.mid(1));
      if (!keys.endsWith('\n')) PressKey(Qt::Key_Escape);
    });
    Type(keys.left(1));
  }
};

TEST_F(TrackPaneTest, TypingANameGivesABlankTrackAMutedStream) {
  Edit("Bass\n");
  EXPECT_EQ(Shown(Name), "Bass");
  EXPECT_EQ(Shown(Status), "m");
  EXPECT_EQ(Shown(Loop), "1");
  EXPECT_EQ(Shown(Channel), "--");
  EXPECT_EQ(Shown(Patch), "-none-");
  EXPECT_EQ(Shown(Volume), "---");
  EXPECT_EQ(Shown(Size), "0");
  EXPECT_TRUE(Caption().endsWith('*'));

  PressKey(Qt::Key_Down);
  Edit("x");
  // The stream is made before the text is accepted, so cancelling the edit loses only the name.
  EXPECT_NE(Song().StreamOf(1), 0) << "Esc leaves the new stream";
  EXPECT_EQ(Shown(Name, 1), "");
}

TEST_F(TrackPaneTest, EveryNumberCanBeTypedAndIsRecordedButStepsAreNot) {
  const struct {
    ColumnKind kind;
    // A time is typed as a position: 1:1:15 gives an offset of 15.
    const char* typed;
    StreamParam param;
    // Ports and channels are typed from 1 but stored from 0, so 16 in Port becomes 15. The
    // recorded line has the stored number too.
    int value;
    const char* line;
    // The large step is ten, but twelve for the key, where 7 becomes -5. Volume stops at -1,
    // although 5 less ten would be -5.
    int large_step_down;
  } kCases[] = {
      {Loop, "12\n", StreamLoopCount, 12, "(TrackLoop 12 0)", 2},
      {KeyPlus, "7\n", StreamKeyOffset, 7, "(TrackKey+ 7 0)", -5},
      {VelPlus, "-20\n", StreamVelOffset, -20, "(TrackVel+ -20 0)", -30},
      {TimePlus, "1:1:15\n", StreamTimeOffset, 15, "(TrackTime+ 15 0)", 5},
      {Port, "16\n", StreamPort, 15, "(TrackPort 15 0)", 5},
      {Channel, "10\n", StreamChannel, 9, "(TrackChannel 9 0)", -1},
      {Patch, "33\n", StreamPatch, 33, "(TrackPatch 33 0)", 23},
      {Volume, "5\n", StreamVolume, 5, "(TrackVolume 5 0)", -1},
      {Pan, "127\n", StreamPan, 127, "(TrackPan 127 0)", 117},
  };
  AddTrack(0);
  RecordCommands();
  for (const auto& [kind, typed, param, value, line, large_step_down] : kCases) {
    SCOPED_TRACE(line);
    // Without this, the change count checked below could come from the case before.
    Song().ClearChanges();
    Click(kind, 0);
    Edit(typed);
    EXPECT_EQ(Param(param), value);
    EXPECT_GT(Song().ChangeCount(), 0u);
    Type("[");
    EXPECT_EQ(Param(param), large_step_down);
    // The small step is one, so Loop goes from 2 to 3 here.
    PressKey(Qt::KeypadModifier | Qt::Key_Plus);
    EXPECT_EQ(Param(param), large_step_down + 1);
    // The typed value is the only line although two steps came after it. Taking the list also
    // leaves it empty for the next case.
    EXPECT_THAT(std::exchange(recorded_, {}), ElementsAre(line));
  }
}

TEST_F(TrackPaneTest, StatusTogglesOnEnterAndSizeOnlyBeeps) {
  AddTrack(0);
  Click(Status, 0);
  // A letter does nothing in this column; Return and a double click both flip the mute.
  Type("x");
  EXPECT_EQ(Param(StreamMute), 0);
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Param(StreamMute), 1);
  EXPECT_TRUE(Caption().endsWith('*'));
  MouseDoubleClick(&Tracks(), Cell(Status, 0));
  EXPECT_EQ(Param(StreamMute), 0);

  Click(Size, 1);
  Type("5\n");
  MouseClick(&Tracks(), {20, 1});
  EXPECT_EQ(TakeBeeps(), 3);
  // Unlike a name typed on a blank track, input in Size makes no stream.
  EXPECT_EQ(Song().StreamOf(1), 0);
}

TEST_F(TrackPaneTest, DraggingAValueStepsItOnceForEachPixel) {
  SEQSETSTREAMPARAM(AddTrack(2), StreamVolume, 50);
  const QPoint start = Cell(Volume, 2);
  MousePress(&Tracks(), start);
  MouseMove(&Tracks(), start - QPoint(0, 10));
  EXPECT_EQ(Param(StreamVolume, 2), 60);
  // With both buttons down, each pixel counts ten. The pointer has come down 2 pixels since the
  // last move, so 60 becomes 40.
  MouseMove(&Tracks(), start - QPoint(0, 8), {kBothButtons});
  EXPECT_EQ(Param(StreamVolume, 2), 40);
  PressKey(Qt::Key_Down);
  // Neither the release, 8 pixels below the last move, nor the hover after it may change the
  // value: the drag ends where its last move left it.
  MouseRelease(&Tracks(), start);
  MouseHover(&Tracks(), start - QPoint(0, 30));
  EXPECT_EQ(Param(StreamVolume, 2), 40);
  EXPECT_EQ(Song().current_track, 2) << "keys do nothing during a drag";
}

TEST_F(TrackPaneTest, TracksWithStreamsAreSelectedByTheirNumbers) {
  for (const int track : {0, 1, 3, 6}) AddTrack(track);
  // The drag covers rows 1 to 4, but 2 and 4 have no stream and stay out of the selection.
  MouseDrag(&Tracks(), {Cell(Number, 1), Cell(Number, 4)});
  EXPECT_THAT(SelectedTracks(), ElementsAre(1, 3));
  Type(",");
  EXPECT_THAT(SelectedTracks(), ElementsAre(0, 1, 3));
  // The double click clears the whole selection, not just track 3.
  MouseDoubleClick(&Tracks(), Cell(Number, 3));
  EXPECT_THAT(SelectedTracks(), IsEmpty());
  MouseClick(&Tracks(), Title(Number));
  PressKey(Qt::SHIFT | Qt::Key_Space);
  EXPECT_THAT(SelectedTracks(), ElementsAre(1, 3, 6));
  // Selecting is no change to the song, so it must not ask to be saved.
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(TrackPaneTest, KeysMoveTheCurrentTrackAndKeepItInSight) {
  const int rows = Tracks().VisibleRows();
  // Each step starts from the state that the one before left. If 20 rows fit, Page Down goes to
  // track 20 with 20 on top, Up to 19 with 19 on top, and End to 255 with 236 on top; Down then
  // has nowhere to go.
  const struct {
    Qt::Key key;
    int current;
    int top;
  } kSteps[] = {
      {Qt::Key_Up, 0, 0},     {Qt::Key_PageDown, rows, rows}, {Qt::Key_Up, rows - 1, rows - 1},
      {Qt::Key_PageUp, 0, 0}, {Qt::Key_End, 255, 256 - rows}, {Qt::Key_Down, 255, 256 - rows},
      {Qt::Key_Home, 0, 0},   {Qt::Key_PageDown, rows, rows},
  };
  for (const auto& [key, current, top] : kSteps) {
    PressKey(key);
    EXPECT_EQ(Song().current_track, current);
    // Asking the measures pane also checks that both panes scroll together.
    EXPECT_EQ(Measures().TopTrack(), top);
  }
  // The scroll bar moves only the rows, so the current track is now out of sight.
  View().RowsBar().setValue(200);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(Song().current_track, rows) << "the first key only finds the track";
  // The track comes back in the middle of the pane: with 20 rows, track 20 appears below a top
  // track of 10.
  EXPECT_EQ(Tracks().TopTrack(), rows - rows / 2);
}

TEST_F(TrackPaneTest, TabAndTheDosKeysChooseThePane) {
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(KeyTarget(), &Measures());
  PressKey(Qt::Key_Tab);
  EXPECT_EQ(KeyTarget(), &Tracks());

  // The setting changes while the program runs, and the keys follow it without a restart.
  Shell().settings.dos_view_keys = true;
  RunCommand(CommandId::ViewMarkers);
  PressKey(Qt::SHIFT | Qt::Key_F6);
  EXPECT_EQ(KeyTarget(), &Measures());
  PressKey(Qt::Key_F6);
  EXPECT_EQ(KeyTarget(), &Tracks());

  PressKey(Qt::CTRL | Qt::Key_F4);
  EXPECT_TRUE(ViewWindow::Of(&View())->isMinimized()) << "closing only minimises";
}

TEST_F(TrackPaneTest, ThePopUpAndTheKeysInsertAndDeleteRows) {
  // The handle is followed through the rows: the menu's insertion at track 1 moves it from 2 to 3,
  // the Insert key to 4, and Delete back to 3.
  const HSTREAM stream = AddTrack(2);
  ExpectPopupMenu("Insert Track");
  MouseClick(&Tracks(), Cell(Pan, 1), {Qt::RightButton});
  EXPECT_EQ(Song().current_track, 1);
  // The right click was in Pan, yet only the current track follows it; the cursor stays in its
  // column.
  EXPECT_EQ(Tracks().CursorColumn(), 1);
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(Song().StreamOf(4), stream);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Song().StreamOf(3), stream);
}

TEST_F(TrackPaneTest, MovedAndResizedColumnsComeBackAfterARestart) {
  const int unit = Tracks().CharWidth();
  const QPoint edge(Tracks().ColumnRight(static_cast<int>(Patch)) + 1, Title(Patch).y());
  // The column cannot lose 40 characters. It stops at a width of 2, which takes 10 off the pane's
  // 88 and gives the 78 expected below.
  MouseDrag(&Tracks(), {edge, edge - QPoint(40 * unit, 0)});
  MouseDrag(&Tracks(), {Title(Loop), Title(Name)});
  // The number column keeps the first place, so this drop changes nothing and Size stays at 12.
  MouseDrag(&Tracks(), {Title(Size), Title(Number)});
  Restart();
  const std::pair<const char*, const char*> kKeys[] = {
      {"RepsX", "1"},  {"NameX", "2"},   {"StatX", "3"},
      {"SizeX", "12"}, {"PatchCX", "2"}, {"ParamCX", "78"},
  };
  for (const auto& [key, value] : kKeys) EXPECT_EQ(Setting("Track View", key), value) << key;
  Edit("4\n");
  EXPECT_EQ(Param(StreamLoopCount), 4) << "the cursor starts in the first movable column";
}

TEST_F(TrackPaneTest, UnusableSettingsFallBack) {
  // Pan and Size both claim place 11, so the whole order falls back to the default: NameX comes
  // out as 1 although no other column has its 2.
  RestartWith(
      "[Track View]\nNameX=2\nStatX=1\nRepsX=3\nKeyX=4\nVelX=5\nTimeX=6\nPortX=7\nChanX=8\n"
      "PatchX=9\nVolX=10\nPanX=11\nSizeX=11\nStatCX=-4\nParamCX=500\nDragDropMode=9\n");
  // Quitting writes the settings, which shows what the program made of the values it read.
  Quit();
  const std::pair<const char*, const char*> kKeys[] = {
      {"NameX", "1"}, {"SizeX", "12"}, {"StatCX", "2"}, {"ParamCX", "88"}, {"DragDropMode", "2"},
  };
  for (const auto& [key, value] : kKeys) EXPECT_EQ(Setting("Track View", key), value) << key;
}

TEST_F(TrackPaneTest, TheSplitterNarrowsThePaneWhichThenScrolls) {
  const int unit = Tracks().CharWidth();
  const QPoint grip(2, 40);
  // The pane starts at 88 characters, so 58 to the left leaves 30. The splitter itself takes one
  // more, which puts the measures at 31.
  MouseDrag(&View().Splitter(), {grip, grip - QPoint(58 * unit, 0)});
  EXPECT_EQ(Tracks().width(), 30 * unit);
  EXPECT_EQ(Measures().x(), 31 * unit);

  // As many presses as there are columns surely reach the last one, and the pane scrolls until it
  // fits.
  for (int column = 0; column < TrackColumns::kCount; ++column) PressKey(Qt::Key_Right);
  EXPECT_EQ(Tracks().ColumnAt(0), static_cast<int>(Patch));
  // A double click switches between the full width and the width last dragged to. At full width
  // nothing is scrolled off.
  MouseDoubleClick(&View().Splitter(), grip);
  EXPECT_EQ(Tracks().width(), 88 * unit);
  EXPECT_EQ(Tracks().ColumnAt(0), 0);
  MouseDoubleClick(&View().Splitter(), grip);
  EXPECT_EQ(Tracks().width(), 30 * unit);
}

TEST_F(TrackPaneTest, ANarrowWindowKeepsTheSplitterAndEveryColumnWithinReach) {
  const int full_width = Tracks().width();
  QWidget& window = *ViewWindow::Of(&View());
  const QSize wide = window.size();
  window.resize(full_width / 2, wide.height());
  Settle();
  EXPECT_LT(View().Splitter().geometry().right(), View().RowsBar().x());
  // The cursor ends in Size, whose middle must then lie left of the splitter.
  for (int column = 0; column < TrackColumns::kCount; ++column) PressKey(Qt::Key_Right);
  EXPECT_LT(Cell(Size, 0).x(), View().Splitter().x());

  window.resize(wide);
  Settle();
  // A width forced by the window is not kept as a choice of the user, so room regained is used
  // again.
  EXPECT_EQ(Tracks().width(), full_width);
  EXPECT_EQ(Tracks().ColumnAt(0), 0);
}

// As on a small screen, or one at 200 %: the window has room for 80 characters.
TEST_F(TrackPaneTest, ANarrowWindowLeavesTheMeasuresRoomUnlessTheUserPlacedTheSplitter) {
  const int unit = Tracks().CharWidth();
  const auto narrow = [&] {
    QWidget& window = *ViewWindow::Of(&View());
    // The window is wider than the view by its frame, which is added so that the view itself gets
    // 80 characters.
    window.resize(80 * unit + window.width() - View().width(), window.height());
    Settle();
  };
  narrow();
  EXPECT_GE(Measures().width(), View().width() / 4);
  EXPECT_GE(Tracks().width(), View().width() / 2);
  // Measured before Quit, while the pane still exists.
  const int seen = Tracks().width() / unit;
  Quit();
  EXPECT_EQ(Setting("Track View", "ParamCX"), std::to_string(seen)) << "the next start looks so";

  RestartWith("[Track View]\nParamCX=70\n");
  narrow();
  // A width from the settings counts as the user's, even though 70 of 80 characters leave the
  // measures less than the quarter asked for above.
  EXPECT_EQ(Tracks().width(), 70 * unit);
}

TEST_F(TrackPaneTest, TrackParametersAreHeardAtOnceAndCancelTakesThemBack) {
  // The tag in the name checks that the heading shows it as plain text.
  SEQSETSTREAMNAME(AddTrack(0), "<b>Bass");
  ExpectDialog("Track Parameters", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kTrackHeading), "Track 1 - <b>Bass");
    EXPECT_THAT(dialog.Items(kTrackPatchList), ElementsAre("Select a specific channel"));
    EXPECT_FALSE(dialog.IsEnabled(kConfigurePatchNamesButton));
    // The dialog was opened from Patch, but without a channel there is no patch to pick, so the
    // keys go to the channel list.
    EXPECT_EQ(KeyTarget(), &dialog.Control(kTrackChannelList));
    dialog.SetField(kTrackChannelList, "3");
    // Row 0 is no patch, so row 6 is patch 5. It goes out on channel 3, which is 2 in the status
    // byte C2.
    dialog.SelectRow(kTrackPatchList, 6);
    EXPECT_THAT(Sent(), Contains("C2 05"));
    // A new channel has not heard the patch yet, so it is sent again there.
    dialog.SetField(kTrackChannelList, "4");
    EXPECT_THAT(Sent(), Contains("C3 05"));
    // Volume is controller 7, and 64 is 40 in hex.
    dialog.SetField(kTrackVolumeField, "64");
    EXPECT_THAT(Sent(), Contains("B3 07 40"));
    dialog.SetField(kTrackKeyField, "12");
    EXPECT_EQ(Song().Param(SequenceParam::ThruKeyOffset), 12);
    dialog.Cancel();
  });
  MouseDoubleClick(&Tracks(), Cell(Patch, 0));
  for (const StreamParam id : {StreamChannel, StreamPatch, StreamVolume}) EXPECT_EQ(Param(id), -1);
  EXPECT_EQ(Song().Param(SequenceParam::ThruKeyOffset), 0);
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(TrackPaneTest, TrackParametersAreNoWiderForLongPatchNames) {
  SEQSETSTREAMPARAM(AddTrack(0), StreamChannel, 0);
  QString first_name;
  const auto dialog_width = [&] {
    int width = 0;
    ExpectDialog("Track Parameters", [&](Dialog& dialog) {
      first_name = dialog.Items(kTrackPatchList).at(1);
      width = dialog.Window()->width();
      dialog.Cancel();
    });
    MouseDoubleClick(&Tracks(), Cell(Patch, 0));
    return width;
  };
  const int width = dialog_width();

  const std::string longest(127, 'W');
  // Makes PATCHES.BIN an hour old, so that the PATCHES.INI written next is clearly the newer file.
  std::filesystem::last_write_time(home_ / "PATCHES.BIN",
                                   std::filesystem::file_time_type::clock::now() - 1h);
  home_.Write("PATCHES.INI", "[List of Lists]\nGeneral MIDI=\n[General MIDI]\n0=" + longest);
  Shell().patch_names.LoadPatchNames();
  EXPECT_EQ(dialog_width(), width);
  // Shows that the long name did reach the list; without it, equal widths would prove nothing.
  EXPECT_EQ(first_name.toStdString(), longest);
}

TEST_F(TrackPaneTest, TrackParametersOkRecordsAllSevenAndKeepsAPatchThatHasNoChannel) {
  // With no channel the list cannot show patch 9, yet OK must write it back and not clear it.
  SEQSETSTREAMPARAM(AddTrack(0), StreamPatch, 9);
  RecordCommands();
  Click(Port, 0);
  ExpectDialog("Track Parameters", [&](Dialog& dialog) {
    EXPECT_EQ(KeyTarget(), &dialog.Control(kTrackPortList));
    dialog.SelectRow(kTrackPortList, 1);
    dialog.SetField(kTrackPanField, "30");
    dialog.Ok();
  });
  PressKey(Qt::Key_Return);
  EXPECT_THAT(recorded_, ElementsAre("(TrackPort 1 0)", "(TrackChannel -1 0)", "(TrackPatch 9 0)",
                                     "(TrackKey+ 0 0)", "(TrackVel+ 0 0)", "(TrackPan 30 0)",
                                     "(TrackVolume -1 0)"));
  EXPECT_TRUE(Caption().endsWith('*'));
}

}  // namespace
}  // namespace test
