/*
 * Works the grid of tracks and measures with simulated mouse and keys, and checks the marked
 * range, the events, the markers and the drawn pixels. Rows are addressed by track number, and the
 * ruler and the row of measure numbers count as the two rows above the top track. A press outside
 * the marked block marks measures, whereas a drag that begins inside it moves the block, or copies
 * it with Ctrl, and may ask how to drop it. Tests therefore mark a block first and queue the drop
 * dialog before the drag. Measures count from 1 and tracks from 0.
 */
#include "app/views/track/measure_pane.h"

#include <QScrollBar>
#include <gmock/gmock.h>

#include "app/shell/settings/colors.h"
#include "app/shell/view/view_manager.h"
#include "app/views/markers/marker_dialog.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/pixels.h"
#include "tests/support/song_markers.h"
#include "tests/support/track_view_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr Mouse kWithCtrl = {Qt::LeftButton, Qt::ControlModifier};
constexpr Mouse kWithShift = {Qt::LeftButton, Qt::ShiftModifier};
constexpr Mouse kRight = {Qt::RightButton};

class MeasurePaneTest : public TrackViewTest {
 protected:
  QPoint Cell(int measure, int track) { return Measures().CellRect(measure, track).center(); }
  QPoint Ruler(int measure) { return Cell(measure, Measures().TopTrack() - 2); }
  QPoint NumberRow(int measure) { return Cell(measure, Measures().TopTrack() - 1); }
  std::pair<uint32_t, uint32_t> Range() { return {Song().from, Song().thru}; }

  void ExpectDrop(int radio) {
    ExpectDialog("Drag and Drop Options", [radio](Dialog& dialog) {
      dialog.Click(radio);
      dialog.Ok();
    });
  }

  // How many pixels of the measure's cell in the number row have the colour.
  int PixelsIn(int measure, ScreenElement element) {
    return CountPixels(Measures().grab().toImage(),
                       Measures().CellRect(measure, Measures().TopTrack() - 1),
                       Shell().colors.ColorOf(element));
  }

  // Whether the middle of the cell, just above the dotted line, has the colour of text.
  bool IsInked(int measure, int track) {
    return Measures().grab().toImage().pixelColor(Cell(measure, track) - QPoint(0, 2)) ==
           Shell().colors.ColorOf(ScreenElement::WindowText);
  }
};

TEST_F(MeasurePaneTest, MeasuresWithEventsAreFilledAndTheRangeIsInverted) {
  for (const int track : {0, 1}) AddTrack(track, {Note(StartOf(2), 60), Note(EndOf(4), 60)});
  SetRange(StartOf(3), EndOf(4));
  // Track 0 is inverted within measures 3 and 4: the empty measure 3 becomes filled, and measure
  // 4, which has a note, becomes blank. Track 1 is not inverted and shows its events in 2 and 4.
  const std::vector<bool> kMarked = {false, true, true, false, false};
  const std::vector<bool> kPlain = {false, true, false, true, false};
  for (int measure = 1; measure <= 5; ++measure) {
    EXPECT_EQ(IsInked(measure, 0), kMarked[measure - 1]) << measure;
    EXPECT_EQ(IsInked(measure, 1), kPlain[measure - 1]) << measure;
  }
}

TEST_F(MeasurePaneTest, EveryFourthMeasureIsNumberedAndNowsCellIsInvertedWithoutANumberOfItsOwn) {
  // Counting pixels tells the states apart: an inverted cell is more than half ink, a plain number
  // leaves some, and a plain empty cell has none.
  const int area = Measures().CellRect(1, 0).width() * Measures().CellRect(1, 0).height();
  const auto ink = [&](int measure) { return PixelsIn(measure, ScreenElement::WindowText); };
  const auto paper = [&](int measure) {
    return PixelsIn(measure, ScreenElement::WindowBackground);
  };
  EXPECT_GT(paper(1), 0) << "Now's number, inverted";
  EXPECT_GT(ink(1), area / 2);
  for (const int measure : {2, 3, 4, 10, 11}) EXPECT_EQ(ink(measure), 0) << measure;
  for (const int measure : {5, 9, 13}) EXPECT_GT(ink(measure), 0) << measure;

  for (const int now : {10, 11}) {
    SetNow(StartOf(now));
    EXPECT_EQ(ink(now), area) << now;
    EXPECT_LT(ink(1), area / 2) << now;
  }
  SetNow(StartOf(9));
  EXPECT_GT(paper(9), 0);

  // Among these longer numbers the interval is eight: 1001 and 1009 are drawn and 1005 is left
  // out.
  Measures().ScrollTo(1001);
  for (const int measure : {1001, 1009}) EXPECT_GT(ink(measure), 0) << measure;
  EXPECT_EQ(ink(1005), 0);
}

TEST_F(MeasurePaneTest, ClicksAndDragsMarkWholeMeasures) {
  MouseClick(&Measures(), Cell(5, 2));
  EXPECT_THAT(Range(), Pair(StartOf(5), EndOf(5)));
  EXPECT_EQ(Song().current_track, 2);
  EXPECT_EQ(Song().Now(), StartOf(5));

  MousePress(&Measures(), Cell(3, 2));
  MouseMove(&Measures(), Cell(6, 2));
  EXPECT_THAT(Range(), Pair(StartOf(3), EndOf(6)));
  // The measure of the press stays wholly in the range when the drag turns back past it, so going
  // from 3 to 2 gives the start of 2 to the end of 3.
  MouseMove(&Measures(), Cell(2, 4));
  MouseRelease(&Measures(), Cell(2, 4));
  EXPECT_THAT(Range(), Pair(StartOf(2), EndOf(3)));
  EXPECT_EQ(Song().current_track, 4);

  // A press inside the block may be the start of a drag, so the outcome waits for the release:
  // after 250 ms the block stays, after a short click it shrinks to an empty range at the clicked
  // measure.
  MousePress(&Measures(), Cell(2, 4));
  MouseRelease(&Measures(), Cell(2, 4), {.milliseconds = 250});
  EXPECT_THAT(Range(), Pair(StartOf(2), EndOf(3))) << "held in the block, and not moved";
  MouseClick(&Measures(), Cell(3, 4));
  EXPECT_THAT(Range(), Pair(StartOf(3), StartOf(3))) << "a short click in the block";

  MouseDrag(&Measures(), {NumberRow(7), NumberRow(9)});
  PressKey(Qt::Key_Right);
  EXPECT_EQ(Song().Now(), StartOf(10));
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(MeasurePaneTest, ShiftClickExtendsFromFromAndSelectsTheTracksBetween) {
  for (const int track : {0, 2, 5}) AddTrack(track);
  SetRange(StartOf(6), StartOf(6));
  MouseClick(&Measures(), Cell(8, 3), kWithShift);
  EXPECT_THAT(Range(), Pair(StartOf(6), EndOf(8)));
  EXPECT_THAT(SelectedTracks(), ElementsAre(0, 2));
  MouseClick(&Measures(), Cell(3, 0), kWithShift);
  // The clicked measure counts by its end even to the left of the old start, so the range begins
  // at the end of 3.
  EXPECT_THAT(Range(), Pair(EndOf(3), StartOf(6)));
  EXPECT_THAT(SelectedTracks(), IsEmpty());
  EXPECT_EQ(Song().Now(), 0u);
}

TEST_F(MeasurePaneTest, ADragKeepsScrollingWhileThePointerIsOutside) {
  MousePress(&Measures(), Cell(2, 0));
  MouseMove(&Measures(), {Measures().width() + 5, Measures().height() + 5});
  EXPECT_TRUE(Eventually([&] { return Settle(), Measures().FirstMeasure() >= 4; }));
  // Escape stops the scrolling, so the pane stands still for the checks. Measures and tracks have
  // scrolled in step, from measure 1 and track 0.
  PressKey(Qt::Key_Escape);
  EXPECT_EQ(Measures().TopTrack(), Measures().FirstMeasure() - 1);
  EXPECT_THAT(Range(), Pair(StartOf(2), EndOf(Measures().MeasureAt(Measures().width() - 1))));
}

TEST_F(MeasurePaneTest, AMovedBlockReplacesEmptiesItsTracksAndIsOneUndoStep) {
  AddTrack(1, {Note(StartOf(3), 61)});
  AddTrack(2, {Note(StartOf(1), 50), Note(StartOf(4), 62)});
  AddTrack(5, {Note(StartOf(9) + 5, 70), Note(StartOf(11), 71)});
  // The two clicks mark measures 3 and 4 on tracks 1 and 2. Dropping track 1, measure 3 on track
  // 5, measure 9 shifts the block by 4 tracks and 6 measures, so note 62 goes from track 2,
  // measure 4 to track 6, measure 10.
  MouseClick(&Measures(), Cell(3, 1));
  MouseClick(&Measures(), Cell(4, 2), kWithShift);
  ExpectDrop(kDropReplaceRadio);
  MouseDrag(&Measures(), {Cell(3, 1), Cell(9, 5)});

  // Track 1 loses its last event and with it its stream, while track 2 keeps note 50. Replacing
  // clears measures 9 and 10 of track 5, so note 70 goes and 71 in measure 11 stays.
  EXPECT_EQ(Song().StreamOf(1), 0);
  EXPECT_THAT(EventsOfTrack(2), ElementsAre(Note(StartOf(1), 50)));
  EXPECT_THAT(EventsOfTrack(5), ElementsAre(Note(StartOf(9), 61), Note(StartOf(11), 71)));
  EXPECT_THAT(EventsOfTrack(6), ElementsAre(Note(StartOf(10), 62)));
  EXPECT_THAT(SelectedTracks(), ElementsAre(5, 6));
  EXPECT_THAT(Range(), Pair(StartOf(9), EndOf(10)));
  EXPECT_EQ(Song().current_track, 5);
  EXPECT_EQ(Song().Now(), StartOf(9));

  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(1), ElementsAre(Note(StartOf(3), 61)));
  EXPECT_THAT(EventsOfTrack(5), ElementsAre(Note(StartOf(9) + 5, 70), Note(StartOf(11), 71)));
  EXPECT_EQ(Song().StreamOf(6), 0);
  EXPECT_THAT(SelectedTracks(), ElementsAre(1, 2));
  EXPECT_THAT(Range(), Pair(StartOf(3), EndOf(4)));
  EXPECT_EQ(Song().Now(), StartOf(3));
}

TEST_F(MeasurePaneTest, CopiesFollowTheOptionsWhichAreRemembered) {
  AddTrack(0, {Note(0, 60), Note(StartOf(3), 70)});
  MouseClick(&Measures(), Cell(1, 0));
  const QPoint drop = Cell(3, 15);
  ExpectDialog("Drag and Drop Options", [&](Dialog& dialog) {
    const QPoint corner = dialog.Window()->geometry().bottomRight() + QPoint(1, 1);
    EXPECT_LE((corner - Measures().mapToGlobal(drop)).manhattanLength(), 4) << "at the pointer";
    dialog.Cancel();
  });
  MouseDrag(&Measures(), {Cell(1, 0), drop});
  MousePress(&Measures(), Cell(1, 0), kWithCtrl);
  EXPECT_TRUE(Eventually([&] {
    return Settle(), StatusText() == "Drag a copy of selected measures to new position";
  }));
  PressKey(Qt::Key_Escape);
  MouseRelease(&Measures(), Cell(3, 0));
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
  EXPECT_EQ(Song().ChangeCount(), 0u);

  ExpectPopupMenu("Drag & Drop Options");
  ExpectDialog("Drag and Drop Options", [](Dialog& dialog) {
    dialog.Click(kDropSlideRadio);
    dialog.SetChecked(kDropAskCheck, false);
    dialog.Ok();
  });
  MouseClick(&Measures(), Cell(1, 0), kRight);
  // With asking switched off, no dialog is queued here. Sliding makes room for the copy: note 60
  // lands in measure 3 and pushes 70 on to 4, while the original stays.
  MouseDrag(&Measures(), {Cell(1, 0), Cell(3, 0)}, kWithCtrl);
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(0, 60), Note(StartOf(3), 60), Note(StartOf(4), 70)));
  Quit();
  EXPECT_EQ(Setting("Track View", "DragDropMode"), "2");
  EXPECT_EQ(Setting("Track View", "DragDropAsk"), "0");
}

TEST_F(MeasurePaneTest, ABlockThatWouldFallOffTheLastTrackIsRefused) {
  for (const int track : {250, 253}) AddTrack(track, {Note(0, 60)});
  PressKey(Qt::Key_End);
  MouseClick(&Measures(), Cell(1, 250));
  MouseClick(&Measures(), Cell(1, 253), kWithShift);
  // The block spans four tracks, 250 to 253. Starting it at 253 would need track 256, one past the
  // last, and is refused before any dialog; starting at 252 it ends at 255 and fits.
  MouseDrag(&Measures(), {Cell(1, 250), Cell(2, 253)});
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_THAT(EventsOfTrack(253), ElementsAre(Note(0, 60)));

  ExpectDrop(kDropBlendRadio);
  MouseDrag(&Measures(), {Cell(1, 250), Cell(2, 252)});
  EXPECT_THAT(EventsOfTrack(255), ElementsAre(Note(StartOf(2), 60)));
}

TEST_F(MeasurePaneTest, InsertsAndDeletesMeasuresOfTheTracksInUse) {
  const Events kEvents = {Note(0, 60), Note(StartOf(2), 61), Note(StartOf(5), 62)};
  for (const int track : {0, 1}) AddTrack(track, kEvents);
  // Two measures are marked, so Insert opens two at measure 2 and moves the later notes from 2 to
  // 4 and from 5 to 7. The marking stays on the gap, which Delete then closes.
  MouseDrag(&Measures(), {Cell(2, 0), Cell(3, 0)});
  PressKey(Qt::Key_Insert);
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(0, 60), Note(StartOf(4), 61), Note(StartOf(7), 62)));
  ExpectMessage("Delete hole, too?", Answer::Yes);
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(EventsOfTrack(0), kEvents);

  // With an empty range Delete takes the whole measure that holds Now. Cancel changes nothing; No
  // removes note 61 but leaves the gap, so 62 stays in measure 5.
  SetRange(0, 0);
  SetNow(StartOf(2) + 100);
  for (const Answer answer : {Answer::Cancel, Answer::No}) {
    ExpectMessage("Delete hole, too?", answer);
    PressKey(Qt::Key_Delete);
  }
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60), Note(StartOf(5), 62)));
  EXPECT_EQ(EventsOfTrack(1), kEvents);
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(EventsOfTrack(0), kEvents);
}

TEST_F(MeasurePaneTest, NothingIsPushedPastTheLastTick) {
  // The second note is 10 ticks from the end, so inserting a measure or moving the block by one
  // would push it off. Both are refused with a beep.
  const Events kEvents = {Note(0, 60), Note(kMaxTime - 10, 61)};
  AddTrack(0, kEvents);
  PressKey(Qt::Key_Tab);
  PressKey(Qt::Key_Insert);
  RunCommand(CommandId::MarkThruEnd);
  MouseDrag(&Measures(), {Cell(1, 0), Cell(2, 0)});
  EXPECT_EQ(TakeBeeps(), 2);
  EXPECT_EQ(EventsOfTrack(0), kEvents);
}

TEST_F(MeasurePaneTest, MarkersAreAddedMovedEditedAndDeletedOnTheRuler) {
  ExpectDialog("Marker", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kMarkerTimeField), "4:01:000");
    Type("Verse\n");
  });
  // A Ctrl drag from an empty spot asks for a new marker at the drop. From a marker it makes a
  // copy, whose dialog already has the name; without Ctrl the marker moves and nothing is asked.
  MouseDrag(&Measures(), {Ruler(2), Ruler(4)}, kWithCtrl);
  ExpectDialog("Marker", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kMarkerNameField), "Verse");
    Type("Solo\n");
  });
  MouseDrag(&Measures(), {Ruler(4), Ruler(6)}, kWithCtrl);
  MouseDrag(&Measures(), {Ruler(4), Ruler(8)});
  EXPECT_THAT(MarkersOf(Sequence()),
              ElementsAre(Pair("Solo", StartOf(6)), Pair("Verse", StartOf(8))));
  EXPECT_EQ(Song().Now(), StartOf(8));

  ExpectDialog("Marker", [this](Dialog& dialog) {
    dialog.SetField(kMarkerTimeField, "40000:1:0");  // Past the last tick.
    ExpectMessage("Invalid value.\nPlease try again.");
    dialog.Ok();
    dialog.SetField(kMarkerTimeField, "1:2:0");
    dialog.Ok();
  });
  MouseClick(&Measures(), Ruler(8), kRight);
  EXPECT_THAT(MarkersOf(Sequence()), ElementsAre(Pair("Verse", 120), Pair("Solo", StartOf(6))));
  EXPECT_EQ(TakeBeeps(), 1);

  // Verse at tick 120 belongs to measure 1. Delete removes it while it is being dragged, so the
  // release at 3 has nothing to move.
  MousePress(&Measures(), Ruler(1));
  PressKey(Qt::Key_Delete);
  MouseRelease(&Measures(), Ruler(3));
  EXPECT_THAT(MarkersOf(Sequence()), ElementsAre(Pair("Solo", StartOf(6))));
  MouseClick(&Measures(), Ruler(1), kRight);
  MouseClick(&Measures(), NumberRow(6), kRight);
  EXPECT_EQ(TakeBeeps(), 2);
}

TEST_F(MeasurePaneTest, WhilePlayingNowAndTheEventsAreLeftAlone) {
  const Events kEvents = {Note(StartOf(3), 60), Note(StartOf(20), 60)};
  AddTrack(0, kEvents);
  SEQINSMARKER(Sequence(), "Verse", StartOf(4), false);
  RunCommand(CommandId::Play);
  MouseDrag(&Measures(), {Ruler(4), Ruler(9)});
  MouseClick(&Measures(), Cell(3, 0));
  MouseDrag(&Measures(), {Cell(3, 0), Cell(5, 1)});
  PressKey(Qt::Key_Insert);
  Advance(100ms);
  EXPECT_EQ(TakeBeeps(), 1);
  // The click in measure 3 would have put Now there; a value within the first measure shows that
  // it did not.
  EXPECT_LT(Song().Now(), kMeasure);
  EXPECT_THAT(MarkersOf(Sequence()), ElementsAre(Pair("Verse", StartOf(9))));
  EXPECT_EQ(EventsOfTrack(0), kEvents);
}

TEST_F(MeasurePaneTest, FollowsNowUnlessScrollLockIsOn) {
  const int visible = Measures().VisibleMeasures();
  SetNow(StartOf(visible));
  EXPECT_EQ(Measures().FirstMeasure(), 1);
  SetNow(StartOf(200));
  EXPECT_EQ(Measures().FirstMeasure(), 200);
  SetNow(StartOf(199));
  // Measure 199 lies just left of the view and becomes its last measure, not its first: 199 -
  // visible + 1 is 200 - visible.
  EXPECT_EQ(Measures().FirstMeasure(), 200 - visible);
  PressKey(Qt::Key_ScrollLock);
  SetNow(StartOf(300));
  EXPECT_EQ(Measures().FirstMeasure(), 200 - visible);
}

TEST_F(MeasurePaneTest, FollowsNowThatMovesAlongWithAnotherChange) {
  // Now is set in the sequence itself and a notice about something else goes out first; the poll
  // must still find that Now has moved.
  SEQSETNOW(Sequence(), StartOf(200));
  Shell().views.BroadcastViewNotify({ChangeCode::Selection});
  Shell().views.PollNow();
  EXPECT_EQ(Measures().FirstMeasure(), 200);
}

TEST_F(MeasurePaneTest, ScrollsOnPastTheEndOfTheSong) {
  AddTrack(0, {Note(StartOf(10), 60)});
  QScrollBar& bar = View().MeasuresBar();
  bar.triggerAction(QScrollBar::SliderPageStepAdd);
  bar.triggerAction(QScrollBar::SliderSingleStepAdd);
  // The page and the step go on from measure 1 by the visible count and one more, although the bar
  // itself stops at 10, the song's last measure.
  EXPECT_EQ(Measures().FirstMeasure(), Measures().VisibleMeasures() + 2);
  EXPECT_EQ(bar.value(), 10);
  bar.triggerAction(QScrollBar::SliderPageStepSub);
  EXPECT_EQ(Measures().FirstMeasure(), 2);
  bar.triggerAction(QScrollBar::SliderPageStepSub);
  EXPECT_EQ(Measures().FirstMeasure(), 1);
}

}  // namespace
}  // namespace test
