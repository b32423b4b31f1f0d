/*
 * Drives the staff view by keys, mouse, toolbar and layout dialog, and checks the state and the
 * written music that result. Expected music is compared as text in which lengths count 32nd notes,
 * so a 4/4 measure adds up to 32. Times are in ticks at 120 to the quarter, 480 to a 4/4 measure,
 * unless a test changes the timebase. Messages and dialogs are announced before the step that
 * brings them up, because they are answered while that step runs.
 */
#include <QComboBox>
#include <QScrollBar>

#include "app/noteviews/staff/staff_layout_dialog.h"
#include "app/shell/controls/semi_static.h"
#include "tests/app/noteviews/staff/notation_fixture.h"
#include "tests/app/noteviews/staff/staff_fixture.h"

namespace lumarok::staff {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr char kMeterMessage[] = "cannot handle meters that are longer than 16 quarter notes";

class StaffViewTest : public StaffTest {
 protected:
  QString Duration() { return Toolbar().Control<SemiStatic>(kDurationText).Text(); }
  // Describes the first measure of the window, which is not measure 1 once the view has scrolled.
  std::string Written(int staff = 0) { return Describe(State().window.measures[0].staves[staff]); }

  // The first eight buttons: X is checked, - disabled.
  std::string Buttons() {
    std::string text;
    // The loop relies on the button ids being consecutive. A disabled button shows as - even if it
    // is checked.
    for (int id = kWholeButton; id <= kTripletButton; ++id) {
      text += !Toolbar().IsEnabled(id) ? '-' : Toolbar().IsChecked(id) ? 'X' : 'o';
    }
    return text;
  }
};

TEST_F(StaffViewTest, OpensOnTheCurrentAndSelectedTracksAsFarAsTheStavesGo) {
  Open();
  // The track had no events, yet opening the view leaves it with a stream.
  EXPECT_NE(Song().StreamOf(0), 0);
  EXPECT_EQ(View()->windowTitle(), "Staff - Track 1");
  EXPECT_EQ(State().score.staves.StaffCount(), 2);

  // Fifteen staves are taken when the next grand staff comes, and that ends the list.
  for (int track = 1; track < 10; ++track) {
    // The empty tracks take two staves and track 1 takes one: 2 + 1 + 6 * 2 = 15 up to track 7.
    // Track 8 would need 17 of 16, and track 9 is left out although its one staff would fit.
    AddTrack(track, track == 1 || track == 9 ? Events{Note(0, 72)} : Events{});
    Song().tracks[track].selected = true;
  }
  Open();
  EXPECT_EQ(View()->windowTitle(), "Staff - multiple tracks");
  EXPECT_EQ(State().score.staves.StaffCount(), 15);
  EXPECT_EQ(Shell().views.Views(CommandId::ViewStaff).size(), 2u);
}

TEST_F(StaffViewTest, RefusesMetersThatItCannotWrite) {
  // No beats, a unit too small to write, and eight whole notes, which are 32 quarters.
  EXPECT_FALSE(NotatedMeter(MakeMeter(0, 2)));
  EXPECT_FALSE(NotatedMeter(MakeMeter(4, 6)));
  EXPECT_FALSE(NotatedMeter(MakeMeter(8, 0)));
  // 15/4 is 15 quarter notes long and 31/8 is 15.5, so both still open. The limit itself is
  // already refused: 16/4 below brings the message.
  for (const MeterWord meter : {MakeMeter(15, 2), MakeMeter(31, 3)}) {
    SEQINSMETER(Sequence(), 40, 0, meter);
    Open();
    ASSERT_NE(View(), nullptr);
    View()->CloseView();
  }
  Open();
  SEQINSMETER(Sequence(), 50, 0, MakeMeter(16, 2));
  ExpectMessage(kMeterMessage);
  // The meter at measure 50 is far outside the window, yet the open view closes on it.
  Announce({ChangeCode::Meters});
  EXPECT_EQ(View(), nullptr);
  ExpectMessage(kMeterMessage);
  Open();
  EXPECT_EQ(View(), nullptr);
}

TEST_F(StaffViewTest, KeysChooseTheInsertValueAsFarAsTheButtonsAllow) {
  Open();
  // Each row goes on from the state the last one left: a dot makes 120 into 180, and a triplet
  // replaces the dot and makes 80. Keys for disabled buttons beep and change nothing, as with the
  // three of "t..". In "8.." the second dot takes back the first.
  const std::tuple<const char*, const char*, int, int> steps[] = {
      {"", "ooXoo-oo", 120, 0},   {".", "ooXoo-Xo", 180, 0}, {"3", "ooXoo-oX", 80, 0},
      {"H", "oXooo-oo", 240, 0},  {"1", "Xoooo-o-", 480, 0}, {"3", "Xoooo-o-", 480, 1},
      {"8..", "oooXo-oo", 60, 0}, {"s", "ooooX---", 30, 0},  {"t..", "ooooX---", 30, 3},
  };
  for (const auto& [keys, buttons, ticks, beeps] : steps) {
    Type(keys);
    EXPECT_EQ(Buttons(), buttons) << keys;
    EXPECT_EQ(State().insert.ticks, ticks) << keys;
    EXPECT_EQ(TakeBeeps(), beeps) << keys;
  }

  MouseClick(&Toolbar().Control(kQuarterButton), {5, 5});
  MouseClick(&Toolbar().Control(kDotButton), {5, 5});
  EXPECT_EQ(Duration(), "1:060");
  // The coarsest resolution disables the shorter values and the dot too, so the dotted quarter
  // falls back to a plain one.
  Toolbar().Control<QComboBox>(kResolutionCombo).setCurrentIndex(0);
  EXPECT_EQ(Buttons(), "ooX-----");
  EXPECT_EQ(Duration(), "1:000");
  EXPECT_EQ(Setting("Staff View", "Resolution"), "0");
}

TEST_F(StaffViewTest, OptionsRewriteTheMusicAndAreKept) {
  RestartWith("[Staff View]\nResolution=9\nPointSizeDisplay=52\nRastralSizePrint=12\nTrim=0\n");
  // 15 ticks are a 32nd note. It is written as a quarter at first, and as its own length with
  // three more rests once the keys have changed the options.
  OpenWith({Note(0, 72, 15)});
  EXPECT_EQ(State().window.metrics.space, 14);
  // The size 12 from the file is out of range and is replaced in the settings as well.
  EXPECT_EQ(Setting("Staff View", "RastralSizePrint"), "8");
  EXPECT_EQ(Written(), "C6:8 r8 r16");
  Type("fmp");
  EXPECT_EQ(Written(), "C6:1 r3 r4 r8 r16");
  EXPECT_EQ(Setting("Staff View", "Fill") + Setting("Staff View", "Trim") +
                Setting("Staff View", "SnapTo"),
            "010");
}

TEST_F(StaffViewTest, ScrollsByBeatsMeasuresAndStaves) {
  OpenWith({Note(0, 40), Note(2500, 80)});
  // Steps by a beat drop the clefs, even when Left lands on the barline at 480. Measure steps,
  // Home and End bring them back. End goes to 2400, the start of the measure that holds the note
  // at 2500.
  const std::tuple<Qt::Key, uint32_t, bool> steps[] = {
      {Qt::Key_Left, 0, true},    {Qt::Key_PageDown, 480, true}, {Qt::Key_Right, 600, false},
      {Qt::Key_Left, 480, false}, {Qt::Key_End, 2400, true},     {Qt::Key_PageUp, 1920, true},
      {Qt::Key_Home, 0, true},
  };
  QScrollBar* bar = nullptr;
  for (QScrollBar* child : View()->findChildren<QScrollBar*>()) {
    // The view has several scroll bars; the one for measures is told apart by its maximum.
    if (child->maximum() == 128) bar = child;
  }
  ASSERT_NE(bar, nullptr);
  for (const auto& [key, tick, has_clefs] : steps) {
    PressKey(key);
    EXPECT_EQ(State().start.tick, tick);
    EXPECT_EQ(State().window.StartsSystem(), has_clefs);
    EXPECT_EQ(bar->value(), int(tick / 480 + 1));
  }
  // The bar counts measures from 1, so position 100 is tick 99 * 480, far past the last note.
  bar->setSliderPosition(100);
  EXPECT_EQ(State().start.tick, 99u * 480);

  // There are two staves, so the second press has nowhere left to go.
  PressKey(Qt::Key_Down), PressKey(Qt::Key_Down);
  EXPECT_EQ(State().Scroll().y(), StaffDistance(State().window.metrics));
  PressKey(Qt::Key_Escape), PressKey(Qt::Key_Delete);
  EXPECT_EQ(TakeBeeps(), 2);
}

TEST_F(StaffViewTest, FollowsNowOutOfSightInBothDirections) {
  OpenWith({Note(0, 72)});
  SetNow(600);
  EXPECT_EQ(State().start.tick, 0u);
  // The line at Now is drawn through the middle of where a note head would be, and it reaches the
  // top of the pane.
  EXPECT_EQ(Picture().pixelColor(At(600, kF6).x(), 0), Qt::black);
  SetNow(48'000);
  EXPECT_EQ(State().window.measures[0].number, 101);
  // Forward, the window starts at the measure of Now, 48000 / 480 + 1 = 101. Backward it starts at
  // Now itself, in the middle of a measure and so without clefs.
  SetNow(47'990);
  EXPECT_EQ(State().start.tick, 47'990u);
  EXPECT_FALSE(State().window.StartsSystem());

  // Scroll Lock stops the following, which leaves Now out of the window and without a position.
  PressKey(Qt::Key_ScrollLock);
  SetNow(0);
  EXPECT_EQ(State().start.tick, 47'990u);
  EXPECT_FALSE(State().NowX());
}

TEST_F(StaffViewTest, KeepsItsMeasureThroughANewTimebase) {
  OpenWith({Note(960, 72, 120)});
  PressKey(Qt::Key_End);
  // The sequence is converted before the views hear of it. Tick 960 becomes 3840, and the click
  // one quarter later inserts at 4320 with a quarter of 480 ticks.
  SEQSETPPQ(Sequence(), 480);
  Announce({.code = ChangeCode::Timebase, .old_ppq = 120, .new_ppq = 480});
  MouseClick(Pane(), At(4320, kF6) + QPoint(4, 0), {.modifiers = Qt::ControlModifier});
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(3840, 72, 480), Note(4320, 77, 480)));
}

TEST_F(StaffViewTest, FollowsItsTracksAndClosesWithThem) {
  AddSelectedTracks(2, {Note(0, 66, 240), Note(240, 65, 240)});
  Open();
  // With the F sharp gone from track 1, its F needs no natural any more, while staff 0 keeps both.
  SEQDELETERANGE(Song().StreamOf(1), 0, 1);
  Announce({ChangeCode::Events, 1});
  EXPECT_EQ(Written(0), "F#5:16 Fn5:16");
  EXPECT_EQ(Written(1), "r16 F5:16");

  std::swap(Song().tracks[1], Song().tracks[2]);
  // The view now takes the second staff from track 2. Losing track 1 therefore leaves it open, but
  // losing track 2 closes it, although track 0 is still there.
  Announce({.code = ChangeCode::TracksShifted, .track = 1, .shift = 1});
  EXPECT_EQ(Written(1), "r16 F5:16");
  Announce({ChangeCode::StreamDestroyed, 1});
  ASSERT_NE(View(), nullptr);
  Announce({ChangeCode::StreamDestroyed, 2});
  EXPECT_EQ(View(), nullptr);
}

TEST_F(StaffViewTest, TheLayoutDialogChangesClefsAndSplits) {
  OpenWith({Note(0, 40, 480), Note(0, 64, 480), Note(0, 80, 480)});
  ExpectDialog("Staff View Layout", [](Dialog& dialog) {
    EXPECT_THAT(dialog.Items(kTrackList), ElementsAre("(untitled) track 1"));
    EXPECT_EQ(dialog.Field(kSplitField), "C 5");
    // E5 lies between the old split at C5 and the new one at F5, so it moves down to the lower
    // staff.
    dialog.SetField(kSplitField, "F5");
    dialog.SetChecked(kBeamRestsCheck);
    dialog.Ok();
  });
  Type("l");
  EXPECT_EQ(Written(1), "E3+E5:32");
  EXPECT_EQ(Setting("Staff View", "BeamRests"), "1");

  // The staff at the top of the pane goes away.
  PressKey(Qt::Key_Down);
  ExpectDialog("Staff View Layout", [](Dialog& dialog) {
    dialog.SetField(kClefCombo, "Bass");
    EXPECT_FALSE(dialog.IsEnabled(kSplitField));
    dialog.Ok();
  });
  Type("l");
  EXPECT_EQ(State().first_visible_staff, 0);
  EXPECT_EQ(Written(), "E3+E5+G#6:32");
}

TEST_F(StaffViewTest, TheLayoutDialogAddsNoSeventeenthStaff) {
  AddSelectedTracks(16, {Note(0, 72)});
  Open();
  ExpectDialog("Staff View Layout", [&](Dialog& dialog) {
    // Sixteen tracks of one staff fill the limit. A clef choice that needs a second staff is
    // refused at once, and the combo box returns to Treble.
    dialog.SelectRow(kTrackList, 3);
    ExpectMessage("Cannot add another staff: maximum of 16 already in use.");
    dialog.Control<QComboBox>(kClefCombo).setCurrentIndex(2);
    EXPECT_EQ(dialog.Field(kClefCombo), "Treble");
    dialog.Ok();
  });
  Type("l");
  EXPECT_EQ(State().score.staves.StaffCount(), 16);
}

}  // namespace
}  // namespace lumarok::staff
