/*
 * Plays the piano roll through mouse, keys and dialogs, and checks the track's events, the MIDI
 * messages sent and the pixels on the screen. At the usual timebase of 120 ticks per quarter a
 * pixel is two ticks, and the snap starts out as a sixteenth, 30 ticks. Durations snap to one tick
 * less than whole steps, such as 119 or 209. Reading the sent messages empties their list, so a
 * test reads it once to discard what came before. Expected dialogs are announced before the input
 * that opens them.
 */
#include "app/noteviews/piano_roll/piano_roll.h"

#include <QScreen>

#include "app/noteviews/note_parameters_dialog.h"
#include "app/noteviews/piano_roll/keyboard.h"
#include "app/noteviews/piano_roll/note_grid.h"
#include "app/noteviews/piano_roll/snap_dialog.h"
#include "app/noteviews/piano_roll/velocity_pane.h"
#include "app/shell/settings/colors.h"
#include "tests/support/graph_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using Messages = std::vector<std::string>;

// From x 60 to 120, so that its thirds are at these places.
constexpr EventRecord kNote = Note(121, 60, 119, 80, 2);
// The third in which a note is pressed decides what a drag does: the first moves it in time, the
// middle one changes its key, and the last one changes its length.
constexpr int kStartX = 65;
constexpr int kMiddleX = 90;
constexpr int kEndX = 115;

class PianoRollTest : public GraphViewTest<PianoRoll, CommandId::ViewPianoRoll> {
 protected:
  void OpenWith(const Events& events) {
    AddTrack(0, events);
    Open();
    // Discards what was sent while the view opened.
    Sent();
  }

  // Two pixels below the top of the key's row. The row is looked up at the time of the call, so a
  // point taken before scrolling or zooming the keys may be out of date after it.
  QPoint At(int x, int key) { return {x, View().Grid().TopOf(key) + 2}; }
  QWidget* Splitter() { return View().findChild<QWidget*>("NV.5"); }
  // The double click is a toggle: a second call hides the pane again.
  QWidget* ShowVelocities() {
    MouseDoubleClick(Splitter(), {50, 0});
    return &View().Velocities();
  }

  // What has really been painted: grabbing the pane would paint it afresh.
  bool ShowsNoteAt(QPoint point) {
    QWidget* window = Graph()->window();
    const QImage screen = window->screen()->grabWindow(window->winId()).toImage();
    return screen.pixelColor(Graph()->mapTo(window, point)) ==
           Shell().colors.ColorOf(ScreenElement::Values);
  }

  void SetSnap(const QString& text) {
    ExpectDialog("Snap-To", [text](Dialog& dialog) {
      dialog.SetField(kSnapResolutionField, text);
      dialog.Ok();
    });
    Type("n");
  }

  // The old timebase must be read before the new one is set, because the views need both to
  // rescale.
  void SetTimebase(uint16_t ppq) {
    const uint16_t old_ppq = Song().Ppq();
    SEQSETPPQ(Sequence(), ppq);
    Shell().views.BroadcastViewNotify(
        {.code = ChangeCode::Timebase, .old_ppq = old_ppq, .new_ppq = ppq});
  }
};

// ---- Notes

TEST_F(PianoRollTest, AddsAndResizesNotesAndRemembersTheLength) {
  Open();
  Sent();
  // x 50 is tick 100, which snaps to 90.
  MouseClick(Graph(), At(50, 60), kWithControl);
  EXPECT_EQ(Sent(), (Messages{"90 3C 64", "90 3C 00"}));
  EXPECT_EQ(EventsOfTrack(0), Events{Note(90, 60, 119)});

  // 45 pixels to the right add 90 ticks, which makes 209. The next new note takes that length
  // over, and it lands where the mouse is released, not where it was pressed.
  MouseDrag(Graph(), {At(100, 60), At(145, 60)});
  MouseDrag(Graph(), {At(200, 64), At(240, 62)}, kWithControl);
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(90, 60, 209), Note(480, 62, 209)}));
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
}

TEST_F(PianoRollTest, AKeyDragSoundsEachKeyAndKeepsTheStart) {
  OpenWith({kNote});
  // The pointer also moves in time, but the middle third heeds the key alone, so the start stays
  // at 121. Before a new key sounds the last one is ended.
  MouseDrag(Graph(), {At(kMiddleX, 60), At(150, 61), At(200, 63)});
  EXPECT_EQ(Sent(),
            (Messages{"92 3C 50", "92 3C 00", "92 3D 50", "92 3D 00", "92 3F 50", "92 3F 00"}));
  EXPECT_EQ(EventsOfTrack(0), Events{Note(121, 63, 119, 80, 2)});
}

TEST_F(PianoRollTest, ATimeDragDropsBeforeOtherEventsAndCopiesWithControl) {
  const EventRecord other = Note(480, 50);
  OpenWith({kNote, other});
  // 178 pixels are 356 ticks, and 121 + 356 = 477 snaps to 480. The key stays 60 although the
  // pointer ends on 66. Among events of equal time the dropped note goes first.
  MouseDrag(Graph(), {At(kStartX, 60), At(243, 66)});
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(480, 60, 119, 80, 2), other}));
  EXPECT_EQ(Sent(), Messages{});

  SetSnap("0");
  // Without a snap, 233 pixels to the left give 480 - 466 = 14. With Control the dragged note
  // stays and a copy lands there.
  MouseDrag(Graph(), {At(245, 60), At(12, 60)}, kWithControl);
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(14, 60, 119, 80, 2), Note(480, 60, 119, 80, 2), other}));
}

TEST_F(PianoRollTest, ADraggedNoteIsShownOnlyAtItsNewPlace) {
  OpenWith({kNote});
  EXPECT_TRUE(ShowsNoteAt(At(kMiddleX, 60)));
  MousePress(Graph(), At(kMiddleX, 60));
  MouseMove(Graph(), At(300, 65));
  EXPECT_FALSE(ShowsNoteAt(At(kMiddleX, 60)));
  EXPECT_TRUE(ShowsNoteAt(At(kMiddleX, 65)));
  EXPECT_EQ(Status(), "1:02:000   F 5 (65)");
  // Escape puts the note back and also ends the key that the drag was sounding, 65 or hex 41.
  PressKey(Qt::Key_Escape);
  EXPECT_TRUE(ShowsNoteAt(At(kMiddleX, 60)));
  EXPECT_EQ(Sent().back(), "92 41 00");
}

TEST_F(PianoRollTest, TheStatusGivesTheStartOfANoteThatBeginsLeftOfTheView) {
  SetNow(240);
  OpenWith({Note(120, 60, 480)});
  // The view begins at tick 240 and the note at 120, so the status must give the second beat and
  // not the edge of the view.
  MousePress(Graph(), At(60, 60));
  MouseMove(Graph(), At(60, 62));
  EXPECT_EQ(Status(), "1:02:000   D 5 (62)");
}

TEST_F(PianoRollTest, EscapeRestoresAndDeleteRemovesInEveryZone) {
  // The neighbours have the same time as the dragged note, so a lookup by time alone would restore
  // or delete the wrong one.
  const Events events = {Note(121, 50), kNote, Note(121, 51)};
  for (const int x : {kStartX, kMiddleX, kEndX}) {
    Restart();
    OpenWith(events);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Delete}) {
      // On the second round this also checks that Escape restored everything.
      EXPECT_EQ(EventsOfTrack(0), events) << x;
      MousePress(Graph(), At(x, 60));
      MouseMove(Graph(), At(200, 64));
      PressKey(key);
      // The button comes up after the key has ended the drag, and must not change anything more.
      MouseRelease(Graph(), At(200, 64));
    }
    EXPECT_EQ(EventsOfTrack(0), (Events{events[0], events[2]})) << x;
  }
}

TEST_F(PianoRollTest, ACommandOrClosingCancelsADragAndLosesNothing) {
  OpenWith({kNote});
  MousePress(Graph(), At(kEndX, 60));
  MouseMove(Graph(), At(300, 60));
  const std::filesystem::path file = home_ / "song.wrk";
  ExpectFileDialog(file);
  // The save command ends the drag first, so the file holds the note with its old length.
  PressKey(Qt::CTRL | Qt::Key_S);
  MouseRelease(Graph(), At(300, 60));
  const HSEQ saved = SEQLOADQUORVANEFILE(file.c_str(), 0);
  EXPECT_EQ(EventsOf(test::StreamsOf(saved).at(0)), Events{kNote});
  SEQDESTROYSEQ(saved);

  MousePress(Graph(), At(kMiddleX, 60));
  MouseMove(Graph(), At(kMiddleX, 64));
  // Closing in the middle of a key drag keeps the old key and silences 64, hex 40, which was
  // sounding.
  PressKey(Qt::CTRL | Qt::Key_F4);
  EXPECT_FALSE(FindView<PianoRoll>());
  EXPECT_EQ(EventsOfTrack(0), Events{kNote});
  EXPECT_EQ(Sent().back(), "92 40 00");
}

// Undo puts back a copy of the track, which must not hold the note twice.
TEST_F(PianoRollTest, UndoDuringADragEndsTheDragFirst) {
  OpenWith({kNote});
  for (const int x : {kStartX, kEndX}) {
    // Gives Undo something to take back: the stroke passes over the note at x 60 and changes its
    // velocity. The call after it hides the pane again.
    MouseDrag(ShowVelocities(), {{0, 100}, {0, 100}, {300, 100}});
    ShowVelocities();
    MousePress(Graph(), At(x, 60));
    MouseMove(Graph(), At(300, 60));
    PressKey(Qt::CTRL | Qt::Key_Z);
    MouseRelease(Graph(), At(300, 60));
    EXPECT_EQ(EventsOfTrack(0), Events{kNote}) << x;
  }
}

TEST_F(PianoRollTest, ATakeThatArrivesDuringADragDoesNotMisleadIt) {
  OpenWith({kNote});
  MousePress(Graph(), At(kEndX, 60));
  // Moves the dragged note from index 0 to 1. A drag that held on to the index would now resize
  // the wrong note.
  InsertEventAt(Song().StreamOf(0), 0, Note(0, 40));
  MouseMove(Graph(), At(75, 60));
  // 40 pixels less make 119 - 80 = 39 ticks, and the nearest snapped length is 29.
  MouseRelease(Graph(), At(75, 60));
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(0, 40), Note(121, 60, 29, 80, 2)}));
}

TEST_F(PianoRollTest, RefusesATimePastTheLastOne) {
  const EventRecord last = Note(kMaxTime - 200, 60, 119);
  SetNow(last.Time());
  OpenWith({last});
  // The view starts at the note, 200 ticks before the last time. Moving by 590 ticks, or adding a
  // note 600 ticks in, would pass it, so both only beep.
  MouseDrag(Graph(), {At(5, 60), At(300, 60)});
  MouseClick(Graph(), At(300, 62), kWithControl);
  EXPECT_EQ(TakeBeeps(), 2);
  ExpectDialog("Note Parameters", [this](Dialog& dialog) {
    dialog.SetField(kNoteTimeField, "40000:1:0");
    ExpectMessage("Invalid value.");
    // A refused value leaves the dialog open, so it has to be cancelled afterwards.
    dialog.Ok();
    dialog.Cancel();
  });
  MouseClick(Graph(), At(5, 60), kRightButton);
  EXPECT_EQ(EventsOfTrack(0), Events{last});
}

// It is seen and grabbed as if it lasted a 32nd note, from x 60 to 67.
TEST_F(PianoRollTest, AOneTickNoteIsGrabbedByItsShownLength) {
  OpenWith({Note(120, 60, 1)});
  // The shown length of 15 ticks is the base: 15 + 68 = 83 snaps to 89. From the real length it
  // would be 69 and snap to 59.
  MouseDrag(Graph(), {At(66, 60), At(100, 60)});
  EXPECT_EQ(EventsOfTrack(0), Events{Note(120, 60, 89)});
  // The note now reaches to x 105, so x 62 lies in its first third. Two ticks of movement snap
  // back to 120.
  MouseDrag(Graph(), {At(62, 60), At(63, 60)});
  EXPECT_EQ(EventsOfTrack(0), Events{Note(120, 60, 89)});
}

TEST_F(PianoRollTest, ADurationStopsAtItsLimit) {
  OpenWith({kNote});
  MousePress(Graph(), At(kEndX, 60));
  // The pointer stays where it is while the time under it moves on. The next mouse move must
  // reckon with the scrolled view, and the length is held at the maximum.
  View().ScrollTimeAxis(ScrollCode::Thumb, 200);
  MouseMove(Graph(), At(kEndX, 60));
  EXPECT_EQ(EventsOfTrack(0).at(0).duration, kMaxDuration);
}

TEST_F(PianoRollTest, ANewTimebaseRescalesTheViewTheSnapAndTheDefaultDuration) {
  Open();
  PressKey(Qt::Key_Right);
  // Twice the ticks per quarter doubles the default duration from 119 to 238 and the snap from 30
  // to 60 ticks; 420 is a multiple of 60.
  SetTimebase(240);
  MouseClick(Graph(), At(50, 60), kWithControl);
  EXPECT_EQ(EventsOfTrack(0), Events{Note(420, 60, 238)});
}

TEST_F(PianoRollTest, ScrubbingAndTheKeyboardPlayAsTheTrackWould) {
  OpenWith({Note(100, 60, 100), Note(100, 64, 200)});
  SEQSETSTREAMPARAM(Song().StreamOf(0), StreamKeyOffset, 1);
  SEQSETSTREAMPARAM(Song().StreamOf(0), StreamChannel, 5);
  Sent();
  // Row 70 is empty, so the drag scrubs. At x 50, tick 100, both notes begin; at x 100, tick 200,
  // the first one ends. The key offset of 1 turns 60 into hex 3D, and channel 5 gives status 95.
  MouseDrag(Graph(), {At(10, 70), At(50, 70), At(99, 70), At(100, 70)});
  EXPECT_EQ(Sent(), (Messages{"95 3D 64", "95 41 64", "95 3D 00", "95 41 00"}));
  // Moving about within one key does not strike it again.
  MouseDrag(&View().Grid().Keys(), {At(5, 60), At(9, 60), At(5, 62)});
  EXPECT_EQ(Sent(), (Messages{"95 3D 64", "95 3D 00", "95 3F 64", "95 3F 00"}));
}

TEST_F(PianoRollTest, SelectsUpToTheSnappedTickAndIgnoresEscape) {
  Open();
  Type("s");
  // x 58 is tick 116 and snaps to 120; x 122 is tick 244 and snaps to 240. The range ends one tick
  // before that, at 239.
  MousePress(Graph(), {58, 9});
  MouseMove(Graph(), {59, 9});
  PressKey(Qt::Key_Escape);
  MouseMove(Graph(), {122, 9});
  MouseRelease(Graph(), {122, 9});
  EXPECT_EQ(std::pair(Song().from, Song().thru), std::pair(120u, 239u));
  MouseClick(Graph(), {181, 9}, kWithShift);
  EXPECT_EQ(Song().thru, 359u);
}

// ---- Note Parameters

TEST_F(PianoRollTest, TheDialogFindsItsNoteAgainAndMovesItAfterOtherEvents) {
  OpenWith({kNote, Note(480, 50)});
  MouseClick(Graph(), At(10, 60), kRightButton);
  EXPECT_EQ(TakeBeeps(), 1);
  ExpectDialog("Note Parameters", [this](Dialog& dialog) {
    // The note's index changes while the dialog is open, so OK has to look the note up again.
    // Measure 2 begins at tick 480, where the moved note goes behind the one already there.
    InsertEventAt(Song().StreamOf(0), 0, Note(0, 40));
    dialog.SetField(kNoteTimeField, "2:1:0");
    dialog.SetField(kNoteVelocityField, "33");
    dialog.Ok();
  });
  MouseClick(Graph(), At(kMiddleX, 60), kRightButton);
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(0, 40), Note(480, 50), Note(480, 60, 119, 33, 2)}));
  // New notes take the values the note had when it was clicked, velocity 80, and not the 33
  // entered in the dialog.
  EXPECT_EQ(View().NewNote(121, 60), kNote);
}

TEST_F(PianoRollTest, TheDialogChangesNothingWhenItsNoteHasGone) {
  OpenWith({kNote, Note(480, 50)});
  ExpectDialog("Note Parameters", [this](Dialog& dialog) {
    // The other note now has index 0, where the dialog's note used to be, and must not get its
    // values.
    DeleteEventAt(Song().StreamOf(0), 0);
    dialog.Ok();
  });
  MouseClick(Graph(), At(kMiddleX, 60), kRightButton);
  EXPECT_EQ(EventsOfTrack(0), Events{Note(480, 50)});
}

// ---- Velocities

TEST_F(PianoRollTest, AVelocityLineReachesOnlyTheNotesUnderIt) {
  const Events before = {Note(18, 60), Note(20, 61), Note(120, 62), Note(220, 63), Note(222, 64)};
  OpenWith(before);
  // The line runs from tick 20 to 220. Its lower end lies below the pane and is first held at 0,
  // so the note halfway gets 64, the middle of 127 and 0. The notes at 18 and 222 are one pixel
  // outside.
  MouseDrag(ShowVelocities(), {{10, 0}, {110, 140}}, kWithShift);
  EXPECT_EQ(EventsOfTrack(0), (Events{before[0], Note(20, 61, 60, 127), Note(120, 62, 60, 64),
                                      Note(220, 63, 60, 0), before[4]}));
  EXPECT_THAT(UndoText().toStdString(), testing::StartsWith("Undo 'Draw velocities'"));
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(EventsOfTrack(0), before);

  // Beside every note it changes nothing, but can still be undone.
  EXPECT_THAT(UndoText().toStdString(), testing::StartsWith("Redo"));
  MouseDrag(&View().Velocities(), {{300, 50}, {300, 50}, {350, 50}});
  EXPECT_EQ(EventsOfTrack(0), before);
  EXPECT_THAT(UndoText().toStdString(), testing::StartsWith("Undo 'Draw velocities'"));
}

TEST_F(PianoRollTest, AVelocityStrokeReadsOnlyWhatItDrewAndStopsAtZero) {
  SetTimebase(48);
  OpenWith({Note(8, 60), Note(16, 61)});
  QWidget* pane = ShowVelocities();
  // Column 11 is tick 8, which is drawn in column 10.
  MouseDrag(pane, {{11, 77}, {11, 77}, {15, 77}});
  // The top row now means 60, so y 100 would be -40 and is held at 0.
  View().Velocities().SetTop(60);
  MouseDrag(pane, {{18, 100}, {18, 100}, {25, 100}});
  EXPECT_EQ(EventsOfTrack(0), (Events{Note(8, 60, 60, 50), Note(16, 61, 60, 0)}));
}

TEST_F(PianoRollTest, TheSplitterSetsTheVelocityPanesHeight) {
  Open();
  const auto height = [this] { return View().Velocities().height(); };
  // The pane grows no higher than 128 pixels, one for each velocity.
  MouseDrag(Splitter(), {{50, 0}, {50, -200}});
  EXPECT_EQ(height(), 128);
  MouseDrag(Splitter(), {{50, 0}, {50, 28}});
  EXPECT_EQ(height(), 100);
  ResizeGraph({400, -40});
  EXPECT_LT(height(), 100);
  // A small window squeezes the pane, but the height that was chosen is what the settings keep.
  EXPECT_EQ(Setting("Piano-roll View", "VelCY"), "100");
  ShowVelocities();
  EXPECT_EQ(height(), 0);
}

// ---- The view

TEST_F(PianoRollTest, TheSnapIsANoteValueOrTicksAndIsKeptAcrossTimebases) {
  Open();
  ExpectDialog("Snap-To", [this](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kSnapResolutionField), "Sixteenth");
    dialog.SetField(kSnapResolutionField, "Breve");
    ExpectMessage("Number must be 1..32767.");
    dialog.Ok();
    dialog.SetField(kSnapNoteValueList, "Quarter");
    dialog.Ok();
  });
  Click(kSnapButton);
  // 1020 is halfway between 960 and 1080 and goes up.
  EXPECT_EQ(View().Snap(1019), 960u);
  EXPECT_EQ(View().Snap(1020), 1080u);

  SetSnap("40 ticks");
  EXPECT_EQ(View().SnapDuration(1), 39u);

  SetSnap("eighth");
  View().CloseView();
  // The view is closed by now and cannot rescale anything. That the eighth becomes 240 ticks shows
  // that a note value was stored, not its 60 ticks.
  SetTimebase(480);
  Open();
  EXPECT_EQ(View().SnapDuration(1), 239u);
}

TEST_F(PianoRollTest, ShowsTheEditsOfOthersAndANewZoomAtOnce) {
  OpenWith({});
  InsertEventAt(Song().StreamOf(0), 0, kNote);
  Shell().views.BroadcastViewNotify({ChangeCode::Events, 0});
  Settle();
  EXPECT_TRUE(ShowsNoteAt(At(kMiddleX, 60)));
  // A pixel is now one tick, so x 90 lies before the note and x 180 within it.
  Click(kTimeZoomIn, kWithShift);
  EXPECT_FALSE(ShowsNoteAt(At(kMiddleX, 60)));
  EXPECT_TRUE(ShowsNoteAt(At(2 * kMiddleX, 60)));
}

TEST_F(PianoRollTest, ANoteIsDrawnOnlyWhenItStartsAtMostSixteenQuartersBeforeTheView) {
  // The note lasts 20 quarters and so reaches into the view both times. How far back it starts
  // makes the difference.
  for (const int quarters : {16, 17}) {
    Restart();
    SetNow(quarters * 120);
    OpenWith({Note(0, 60, 20 * 120)});
    EXPECT_EQ(ShowsNoteAt(At(10, 60)), quarters == 16) << quarters;
  }
}

TEST_F(PianoRollTest, KeyZoomKeepsTheMiddleKey) {
  Open();
  const auto middle = [this] { return Top() - Graph()->Values().span / 2; };
  const int before = middle();
  Click(kValueZoomIn);
  EXPECT_EQ(View().Yres(), 1);
  Click(kValueZoomOut, kWithShift);
  Click(kValueZoomOut);
  EXPECT_EQ(Setting("Piano-roll View", "Yres"), "6");
  EXPECT_EQ(middle(), before);
  PressKey(Qt::Key_Home);
  // The second press finds the view already at the top and must not beep.
  PressKey(Qt::Key_Home);
  EXPECT_EQ(Top(), 127);
  EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(PianoRollTest, TheDosKeyOpensOneViewAndANewSongClosesIt) {
  RestartWith("[Lumarok]\nDosViewKeys=1\n");
  AddTrack(0);
  PressKey(Qt::ALT | Qt::Key_F6);
  // The second press has to find the open view instead of making another.
  PressKey(Qt::ALT | Qt::Key_F6);
  EXPECT_EQ(Shell().views.Views(CommandId::ViewPianoRoll).size(), 1u);
  Shell().views.BroadcastViewNotify({ChangeCode::DocumentClosing});
  EXPECT_FALSE(FindView<PianoRoll>());
}

}  // namespace
}  // namespace test
