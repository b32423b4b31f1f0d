/*
 * Edits notes on the staves with the mouse and checks the track's events, the messages sent, the
 * toolbar and the painted colours. Points come from a tick, a staff step and, where needed, a
 * staff number. A Control click inserts and a Control drag copies, a plain drag moves, and a right
 * click opens the note's dialog or, during a drag, switches to semitones. New notes take their
 * values from the note last clicked or edited.
 */
#include <QTest>

#include "app/noteviews/note_parameters_dialog.h"
#include "app/shell/controls/semi_static.h"
#include "app/shell/engine/song_access.h"
#include "tests/app/noteviews/staff/staff_fixture.h"

namespace lumarok::staff {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Mouse kCtrl = {.modifiers = Qt::ControlModifier};
constexpr Mouse kRight = {Qt::RightButton};

class StaffEditingTest : public StaffTest {
 protected:
  // What a take does that is merged in the middle of an edit: the track gets another stream.
  void ReplaceTrack(const Events& events) {
    // The arguments of the exchange are evaluated first: the new stream exists before it replaces
    // the old one, and the old one is destroyed when the song no longer refers to it.
    SEQDESTROYSTREAM(std::exchange(Song().tracks[0].stream, AddStream(Sequence(), events)));
    Announce({ChangeCode::Events, 0});
  }
};

TEST_F(StaffEditingTest, CtrlClickInsertsAWholeTripletWhereOneCanBegin) {
  Open();
  Type("q3");
  // Three quarter triplets fill 240 ticks, 80 each. Tick 560 is 80 past a beat, where no triplet
  // can begin, so one note is added there.
  MouseClick(Pane(), At(0, kF6), kCtrl);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 77, 80), Note(80, 77, 80), Note(160, 77, 80)));
  MouseClick(Pane(), At(560, kF6), kCtrl);
  EXPECT_EQ(EventsOfTrack(0).size(), 4u);
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
}

TEST_F(StaffEditingTest, ATripletBeginsByTheBeatsOfItsOwnMeasure) {
  SEQCLEARMETERMAP(Sequence(), 0, MakeMeter(4, 3));
  SEQINSMETER(Sequence(), 2, 0, kCommonTime);
  Open();
  Type("q3");
  MouseClick(Pane(), At(480, kF6), kCtrl);
  EXPECT_EQ(EventsOfTrack(0).size(), 3u);
}

TEST_F(StaffEditingTest, InsertsInTheKeyOnTheSnapGridAndOnTheRightStaff) {
  SEQCLEARMETERMAP(Sequence(), 1, kCommonTime);
  Open();
  // Tick 160 snaps to 120, and the key signature with one sharp turns the F into 66.
  MouseClick(Pane(), At(160, kF5), kCtrl);
  MouseClick(Pane(), At(240, kC5 - 1), kCtrl);  // Below the split.
  // One step below the split the upper staff takes nothing. The lower staff accepts its note,
  // which makes the track's second event.
  MouseClick(Pane(), At(240, kC5 - 2, 1), kCtrl);
  // Switches the snap off, so the next note stays at 405.
  Type("p");
  MouseClick(Pane(), At(405, kG5), kCtrl);
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(120, 66, 120), Note(240, 57, 120), Note(405, 67, 120)));
}

TEST_F(StaffEditingTest, RefusesKeysAndTimesThatNoEventCanHave) {
  SEQCLEARMETERMAP(Sequence(), -7, kCommonTime);
  OpenWith({Note(0, 30)});
  MouseClick(Pane(), At(240, 0), kCtrl);  // C flat, below key 0.
  EXPECT_EQ(EventsOfTrack(0).size(), 1u);

  // The start of the last measure that has any valid time, found by rounding down to 480 ticks.
  const uint32_t last_measure = kMaxTime / 480 * 480;
  SetNow(last_measure);
  MouseClick(Pane(), At(last_measure + 360, 30), kCtrl);
  EXPECT_EQ(EventsOfTrack(0).size(), 1u);
  Type("q3");
  // A triplet would need a note at 400 ticks into the measure, beyond the limit that already
  // refused 360. A single note is inserted instead.
  MouseClick(Pane(), At(last_measure + 240, 30), kCtrl);
  EXPECT_EQ(EventsOfTrack(0).size(), 2u);
}

TEST_F(StaffEditingTest, ADraggedNoteSoundsAsItsTrackPlaysAndLandsWithItsOwnValues) {
  // The offset of 12 is heard but not stored: key 67 sounds as 79, hex 4F, while the track gets
  // the plain key.
  SEQSETSTREAMPARAM(AddTrack(0, {Note(0, 67, 230, 90, 2)}), StreamKeyOffset, 12);
  Open();
  Sent();
  // The note is grabbed slightly off its centre, and the same distance is kept at the end, so it
  // must land exactly on the step.
  MousePress(Pane(), At(0, kG5) + QPoint(2, 1));
  MouseMove(Pane(), At(240, kA5) + QPoint(2, 1));
  EXPECT_EQ(Toolbar().Control<SemiStatic>(kPointerStatus).Text(), "1:03:000   A 5 (69)");
  EXPECT_TRUE(Toolbar().IsChecked(kHalfButton));
  PressKey(Qt::Key_PageDown);
  EXPECT_EQ(TakeBeeps(), 1);
  MouseRelease(Pane(), At(240, kA5) + QPoint(2, 1));
  Advance(5ms);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(240, 69, 230, 90, 2)));
  EXPECT_THAT(Sent(), ElementsAre("92 4F 5A", "92 4F 00", "92 51 5A", "92 51 00"));

  // The copy takes duration, velocity and channel from the note that was dragged, and the original
  // stays.
  MouseDrag(Pane(), {At(240, kA5), At(480, kC6)}, kCtrl);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(240, 69, 230, 90, 2), Note(480, 72, 230, 90, 2)));
}

TEST_F(StaffEditingTest, ThePointerStatusFollowsMusicThatScrollsUnderThePointer) {
  OpenWith({Note(0, 72)});
  PressKey(Qt::Key_PageDown);
  MouseHover(Pane(), At(720, kA5));
  EXPECT_EQ(Toolbar().Control<SemiStatic>(kPointerStatus).Text(), "2:03:000   A 5 (69)");
  // The mouse does not move here. The page moves on by one measure and the status has to follow,
  // from 2:03 to 3:03.
  PressKey(Qt::Key_PageDown);
  EXPECT_EQ(Toolbar().Control<SemiStatic>(kPointerStatus).Text(), "3:03:000   A 5 (69)");
}

TEST_F(StaffEditingTest, AClickOnANoteOnlyAdoptsIt) {
  OpenWith({Note(60, 66, 120, 70)});
  for (const Mouse mouse : {Mouse{}, kCtrl}) {
    // One pixel is too little for a move. The note is off the snap grid at tick 60, so an
    // unintended drop would show.
    MouseDrag(Pane(), {At(60, kF5), At(60, kF5) + QPoint(1, 0)}, mouse);
    EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(60, 66, 120, 70)));
  }
  EXPECT_EQ(State().insert.velocity, 70);
  // Adopting the values must not mark the song as changed.
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(StaffEditingTest, ANoteThatComesBackOrIsDroppedOutsideStaysAsItWas) {
  OpenWith({Note(120, 66, 120)});
  MouseDrag(Pane(), {At(120, kF5), At(240, kA5), At(120, kF5)});
  // The point is above the pane, so the drop counts for nothing.
  MouseDrag(Pane(), {At(120, kF5), QPoint(100, -5)});
  MousePress(Pane(), At(120, kF5));
  MouseMove(Pane(), QPoint(100, -5));
  EXPECT_EQ(Pane()->cursor().shape(), Qt::ForbiddenCursor);
  MouseMove(Pane(), At(240, kA5));
  PressKey(Qt::Key_Escape);
  MouseRelease(Pane(), At(240, kA5));
  EXPECT_EQ(Song().ChangeCount(), 0u);

  MousePress(Pane(), At(120, kF5));
  PressKey(Qt::Key_Delete);
  EXPECT_THAT(EventsOfTrack(0), IsEmpty());
}

TEST_F(StaffEditingTest, TheRightButtonReachesTheSemitonesBetweenSteps) {
  OpenWith({Note(0, 72)});
  MousePress(Pane(), At(240, kG5), kCtrl);
  // A right click while the left button is held. After it, two pixels up from G 5 reach 68, which
  // lies between the steps 67 and 69.
  MouseClick(Pane(), At(240, kG5), kRight);
  MouseRelease(Pane(), At(240, kG5) - QPoint(0, 2));
  MousePress(Pane(), At(360, kB5), kCtrl);
  MouseClick(Pane(), At(360, kB5), kRight);
  MouseRelease(Pane(), At(360, kB5) + QPoint(0, 2));
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 72), Note(240, 68, 120), Note(360, 70, 120)));
}

TEST_F(StaffEditingTest, OnlyTheMovedNoteTurnsGreyAndItCanChangeTracks) {
  AddSelectedTracks(2, {Note(120, 69, 120)});
  Open();
  MousePress(Pane(), At(120, kA5));
  MouseMove(Pane(), At(360, kC6, 1));
  // Both staves show the same note. The grey must follow the dragged one, not its time and key.
  EXPECT_EQ(Picture().pixelColor(At(120, kA5, 0)), QColor(128, 128, 128));
  EXPECT_EQ(Picture().pixelColor(At(120, kA5, 1)), Qt::black);
  EXPECT_EQ(Picture().pixelColor(At(360, kC6, 1)), Qt::black);
  MouseRelease(Pane(), At(360, kC6, 1));
  EXPECT_THAT(EventsOfTrack(0), IsEmpty());
  EXPECT_THAT(EventsOfTrack(1), ElementsAre(Note(120, 69, 120), Note(360, 72, 120)));
}

TEST_F(StaffEditingTest, ATiedNoteIsTakenByItsFirstHead) {
  OpenWith({Note(0, 72, 40), Note(40, 72, 40), Note(80, 72, 40), Note(360, 72, 480)});
  for (const Mouse mouse : {Mouse{}, kRight}) {
    ExpectMessage("Please click on the first of a series of tied noteheads");
    // The note lasts from 360 to 840 and crosses the bar line at 480, so it has a second, tied
    // head there. That head is refused for both buttons.
    MouseClick(Pane(), At(480, kC6), mouse);
  }
  MouseClick(Pane(), At(360, kC6));
  EXPECT_TRUE(Toolbar().IsChecked(kWholeButton));
}

TEST_F(StaffEditingTest, TheRightButtonEditsANotesValues) {
  OpenWith({Note(120, 72, 120)});
  MouseClick(Pane(), At(240, kC6), kRight);
  EXPECT_EQ(TakeBeeps(), 1);
  ExpectDialog("Note Parameters", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kNotePitchField), "C 6");
    dialog.SetField(kNoteTimeField, "2:1:0");
    dialog.SetField(kNotePitchField, "Bb5");
    dialog.SetField(kNoteVelocityField, "33");
    dialog.SetField(kNoteDurationField, "2:000");
    dialog.SetField(kNoteChannelField, "16");
    dialog.Ok();
  });
  MouseClick(Pane(), At(120, kC6), kRight);
  // The inserted note shows that the dialog's values were adopted: 2:000 is two quarters, 240
  // ticks, and channel 16 is stored as 15.
  MouseClick(Pane(), At(0, kF6), kCtrl);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 77, 240, 33, 15), Note(480, 70, 240, 33, 15)));
}

TEST_F(StaffEditingTest, FindsItsNoteAgainAfterATakeAndLeavesTheTrackAloneWhenItIsGone) {
  OpenWith({Note(120, 72, 120)});
  MousePress(Pane(), At(120, kC6));
  // The note now has index 1 in another stream, so the drop may rely on neither the old handle nor
  // the old index.
  ReplaceTrack({Note(0, 65, 120), Note(120, 72, 120)});
  MouseRelease(Pane(), At(240, kC6));
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 65, 120), Note(240, 72, 120)));

  const Events take = {Note(0, 65, 120), Note(360, 67, 120)};
  ExpectDialog("Note Parameters", [&](Dialog& dialog) {
    ReplaceTrack(take);
    dialog.Ok();
  });
  MouseClick(Pane(), At(240, kC6), kRight);
  // The dialog's note is gone from the new stream, so OK must leave the take as it came.
  EXPECT_EQ(EventsOfTrack(0), take);
}

TEST_F(StaffEditingTest, DraggingOverEmptyStavesMovesNowAndScrollsAtTheEdge) {
  OpenWith({Note(0, 72)});
  MousePress(Pane(), At(250, kG5));
  EXPECT_EQ(Song().Now(), 240u);
  MouseMove(Pane(), At(600, kG5));
  EXPECT_EQ(Song().Now(), 600u);
  // While the button is held, a change of now from elsewhere does not scroll the staves.
  SetNow(48'000);
  EXPECT_EQ(State().start.tick, 0u);

  SetNow(600);
  MouseMove(Pane(), QPoint(Pane()->width() + 5, 50));
  // Scrolling at the edge runs on a timer while the mouse rests, so the test waits for it instead
  // of moving the pointer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return State().start.tick >= 240; }));
  MouseRelease(Pane(), QPoint(Pane()->width() + 5, 50));
  // Now has moved by as much as the view has scrolled.
  EXPECT_EQ(Song().Now(), 600 + State().start.tick);
}

}  // namespace
}  // namespace lumarok::staff
