/*
 * Works the control bar as a user would and checks its displays against the song and the sequence.
 * The times rest on 120 ticks to the quarter and a default tempo of 100, at which a 4/4 measure
 * lasts 2.4 seconds. State that the bar shows is also changed behind its back, by keys, commands
 * and direct calls, to see that it keeps up.
 */
#include <QScrollBar>

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings_dialogs/time_settings.h"
#include "app/views/meter/meter_dialog.h"
#include "tests/app/shell/control_bar/bar_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class BarItemsTest : public BarTest {
 protected:
  void ExpectInput(const QString& caption, const QString& shown, const QString& typed) {
    ExpectDialog(caption, [=](Dialog& box) {
      // Some displays pad their numbers, as in " 60.50", so the text is trimmed before it is
      // compared.
      EXPECT_EQ(box.Field(kInputField).trimmed(), shown);
      box.SetField(kInputField, typed);
      box.Ok();
    });
  }

  void Spin(bool up, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* spinner = Item(kTempoSpinner);
    // The upper edge of the spinner counts up and the lower edge down.
    MouseClick(spinner, {2, up ? 2 : spinner->height() - 2}, {button});
  }
};

TEST_F(BarItemsTest, FollowsNowTheRangeAndTheTimebase) {
  ExpectDialog("Go To", [](Dialog&) { Type("2.3.100\n"); });
  PressKey(Qt::Key_F5);
  Advance(10ms);
  EXPECT_EQ(Shown(kNowDisplay), "2:3:100");
  // 820 ticks are 6.83 beats of 0.6 seconds, or 4.1 seconds, which is 4 seconds and 3 frames at 30
  // a second.
  EXPECT_EQ(Shown(kSmpteDisplay), "00:00:04:03");

  PressKey(Qt::Key_F9);
  PressKey(Qt::Key_F10);
  EXPECT_EQ(Shown(kFromDisplay), "2:01:000");
  EXPECT_EQ(Shown(kThruDisplay), "2:04:119");
  EXPECT_FALSE(Caption().endsWith('*'));

  ExpectDialog("Timebase", [](Dialog& dialog) {
    dialog.Click(kFirstTimebaseRadio + 8);
    dialog.Ok();
  });
  ExpectMessage("Cannot 'Undo'");
  RunCommand(CommandId::SettingsTimebase);
  EXPECT_EQ(Song().Ppq(), 240);
  EXPECT_EQ(Shown(kFromDisplay), "2:01:000");
  // The new timebase doubles the ticks: Thru goes from 959 to 1918, so 119 becomes 238. The
  // musical positions and the SMPTE time stay where they were.
  EXPECT_EQ(Shown(kThruDisplay), "2:04:238");
  EXPECT_EQ(Shown(kNowDisplay), "2:3:200");
  EXPECT_EQ(Shown(kSmpteDisplay), "00:00:04:03");
}

TEST_F(BarItemsTest, DisplaysOpenTheirDialogs) {
  ExpectInput("Goto", "00:00:00:00", "00:00:02:12");
  Click(kSmpteDisplay);
  // 2 seconds and 12 frames are 2.4 seconds, exactly one measure.
  EXPECT_EQ(Shown(kNowDisplay), "2:1:000");

  EXPECT_EQ(Shown(kFrameRateDisplay), "30N");
  ExpectDialog("Time Format", [](Dialog& dialog) {
    dialog.Click(kFirstFrameRateRadio + 2);
    dialog.Click(kShowSmpteCheck);
    dialog.Ok();
  });
  Click(kFrameRateDisplay);
  EXPECT_EQ(Shown(kFrameRateDisplay), "30D");
  // The dialog also switches From and Thru to SMPTE, which is why the times typed next have four
  // parts.
  EXPECT_EQ(Shown(kFromDisplay), "00:00:00:00");

  for (const int display : {kThruDisplay, kFromDisplay}) {
    ExpectDialog(display == kFromDisplay ? "From" : "Thru", [](Dialog&) { Type("0:0:1:0\n"); });
    Click(display);
    EXPECT_EQ(Shown(display), "00:00:01:00");
  }
}

TEST_F(BarItemsTest, DrivesTheTransportAndLocksWhatCannotChangeMeanwhile) {
  AddTrack(0, {Note(0, 60), Note(4800, 62)});
  Click(kPlayButton);
  Advance(700ms);
  EXPECT_THAT(Sent(), testing::Contains("90 3C 64"));
  EXPECT_TRUE(IsOn(kPlayButton));
  EXPECT_TRUE(Shown(kNowDisplay).startsWith("1:2:"));

  // These items stay clickable during playback but beep and change nothing. The scroll bar and the
  // overwrite button are disabled instead.
  for (const int item :
       {kNowDisplay, kFrameRateDisplay, kSmpteDisplay, kStepButton, kClockButton}) {
    Click(item);
    EXPECT_EQ(TakeBeeps(), 1) << item;
  }
  EXPECT_FALSE(IsOn(kStepButton) || IsOn(kClockButton));
  EXPECT_FALSE(Items().IsEnabled(kNowScrollBar) || Items().IsEnabled(kOverwriteButton));

  Click(kRecordButton);
  EXPECT_TRUE(Song().recording && IsOn(kRecordButton));
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(IsOn(kPlayButton) || IsOn(kRecordButton));
  Click(kRewindButton);
  EXPECT_EQ(Shown(kNowDisplay), "1:1:000");
  EXPECT_FALSE(IsOn(kRewindButton));

  // The first click starts playback and the second stops it.
  DoubleClick(kPlayButton);
  EXPECT_FALSE(Song().playing || IsOn(kPlayButton));
  // Takes what was sent up to here, so that the next check sees the output of the panic button
  // alone.
  Sent();
  Click(kPanicButton);
  // Controller 7B is All Notes Off, here on the last of the 16 channels.
  EXPECT_THAT(Sent(), testing::Contains("BF 7B 00"));
}

TEST_F(BarItemsTest, TheLoopFollowsFromAndThruWhileItIsOn) {
  const auto loop = [&] {
    using enum SequenceParam;
    std::vector<int> values;
    // Three switches first, then the two times, in the order that the expected lists use.
    for (auto id : {RewindToEnabled, StopAtEnabled, AutoRestart, RewindToTime, StopAtTime}) {
      values.push_back(Song().Param(id));
    }
    return values;
  };
  SetRange(120, 959);
  Click(kLoopButton);
  EXPECT_THAT(loop(), ElementsAre(1, 1, 1, 120, 959));
  EXPECT_TRUE(Caption().endsWith('*'));
  SetRange(480, 1919);
  EXPECT_THAT(loop(), ElementsAre(1, 1, 1, 480, 1919));

  Click(kLoopButton);
  SetRange(0, 10);
  // Turning the loop off clears the switches and leaves the times at the last range it followed.
  EXPECT_THAT(loop(), ElementsAre(0, 0, 0, 480, 1919));

  ExpectDialog("Auto Shuttle", [](Dialog& dialog) { dialog.Cancel(); });
  DoubleClick(kLoopButton);
  // The first click of the pair turns the loop on, and opening the dialog does not turn it off
  // again.
  EXPECT_TRUE(AllDialogsCame() && IsOn(kLoopButton));
}

TEST_F(BarItemsTest, SwitchesTheRecordModeAndTheClock) {
  Click(kOverwriteButton);
  EXPECT_TRUE(IsOn(kOverwriteButton));
  // The setting has the opposite sense: overwriting is SoundOnSound off.
  EXPECT_EQ(Setting("Lumarok", "SoundOnSound"), "0");
  RunCommand(CommandId::OverwriteMode);
  EXPECT_FALSE(IsOn(kOverwriteButton));
  EXPECT_EQ(Song().ChangeCount(), 0u);

  for (const auto clock : {SourceClock::MidiClock, SourceClock::Smpte, SourceClock::Internal}) {
    Click(kClockButton);
    EXPECT_EQ(SEQGETSRCCLOCK(Sequence()), clock);
    EXPECT_EQ(IsOn(kClockButton), clock != SourceClock::Internal);
  }
  // The clock belongs to the song, so each of the three clicks counts as a change, unlike the
  // record mode above.
  EXPECT_EQ(Song().ChangeCount(), 3u);
}

TEST_F(BarItemsTest, ChangesTheTempoThatIsInForceWithinItsLimits) {
  // Tempos are in hundredths. Now at 500 lies after this entry, so the entry at 480 is the one to
  // be edited.
  SEQINSTEMPO(Sequence(), 480, 6050);
  SetNow(500);
  EXPECT_EQ(Shown(kTempoDisplay), " 60.50");
  Spin(true);
  Spin(false, Qt::RightButton);
  // The left button moves by 1 and the right button by 10: 60.50 + 1 - 10 = 51.50.
  EXPECT_EQ(Shown(kTempoDisplay), " 51.50");

  ExpectInput("Current Tempo Map Entry", "51.50", "250");
  Click(kTempoDisplay);
  const uint32_t changes = Song().ChangeCount();
  Spin(true);
  // The tempo is already at its maximum, so the click must not mark the song as changed.
  EXPECT_EQ(Song().ChangeCount(), changes);
  EXPECT_EQ(SEQGETTEMPO(Sequence(), 480), kMaxTempo);
  EXPECT_EQ(SEQGETTEMPO(Sequence(), 479), kDefaultTempo);
}

TEST_F(BarItemsTest, ANewValueOfTheSelectedRatioIsHeardAtOnce) {
  AddTrack(0, {Note(9600, 60)});
  Click(kFirstRatioButton + 2);
  // Clicking the ratio that is already selected keeps it selected.
  Click(kFirstRatioButton + 2);
  EXPECT_TRUE(IsOn(kFirstRatioButton + 2) && !IsOn(kFirstRatioButton + 1));
  Click(kPlayButton);
  ExpectInput("Tempo Ratio", "2.00", "3");
  Click(kFirstRatioDisplay + 2);
  EXPECT_EQ(Shown(kFirstRatioDisplay + 2), "3.00");
  Advance(1000ms);
  // One second at tempo 100 is 200 ticks, and a ratio of 3 makes that 600.
  EXPECT_NEAR(Song().Now(), 600, 10);
  EXPECT_TRUE(Caption().endsWith('*'));
}

TEST_F(BarItemsTest, TheMeterButtonEditsTheEntryAtNowAndAnnouncesOnlyWhatChanged) {
  // A 6/8 entry at measure 3, with key -3, starts at tick 960.
  SEQINSMETER(Sequence(), 3, -3, MakeMeter(6, 3));
  const QImage common_time = Item(kMeterButton)->grab().toImage();
  SetNow(2000);
  EXPECT_NE(Item(kMeterButton)->grab().toImage(), common_time);

  ChangeLog log(Shell());
  ExpectDialog("Current Meter/Key", [](Dialog& dialog) {
    // Now is two measures further on, but the dialog edits the entry in force there and shows that
    // entry's measure.
    EXPECT_EQ(dialog.Field(kMeterMeasureField), "3");
    dialog.SetField(kMeterBeatsField, "9");
    dialog.Ok();
  });
  Click(kMeterButton);
  // The key was left as it was, so no change of key is announced.
  EXPECT_THAT(log.Take(), ElementsAre(ChangeCode::Meters));
  EXPECT_EQ(BeatsOf(SEQGETMETER(Sequence(), 960)), 9);
  EXPECT_EQ(KeyOf(SEQGETMETER(Sequence(), 960)), -3);
  EXPECT_EQ(SEQGETMETER(Sequence(), 959), kCommonTime);
}

TEST_F(BarItemsTest, TheScrollBarMovesByBeatsAndMeasures) {
  auto& bar = Items().Control<QScrollBar>(kNowScrollBar);
  EXPECT_EQ(bar.maximum(), 3);
  AddTrack(0, {Note(4000, 60)});
  // The note at 4000 is in measure 9, and the bar reaches one measure further.
  EXPECT_EQ(bar.maximum(), 10);

  // The maximum goes to the end of the song, 9:2:040, not to measure 10. A page back from there
  // first returns to the start of measure 9.
  const std::pair<QScrollBar::SliderAction, const char*> steps[] = {
      {QScrollBar::SliderPageStepAdd, "2:1:000"},   {QScrollBar::SliderSingleStepAdd, "2:2:000"},
      {QScrollBar::SliderToMaximum, "9:2:040"},     {QScrollBar::SliderPageStepSub, "9:1:000"},
      {QScrollBar::SliderSingleStepSub, "8:4:000"}, {QScrollBar::SliderToMinimum, "1:1:000"}};
  for (const auto& [action, now] : steps) {
    bar.triggerAction(action);
    EXPECT_EQ(Shown(kNowDisplay), now);
    // The value is the measure of Now, and the measures here have one digit.
    EXPECT_EQ(bar.value(), now[0] - '0');
  }
  bar.setSliderPosition(5);
  EXPECT_EQ(Song().Now(), 1920u);

  Song().SetParam(SequenceParam::RewindToEnabled, true);
  Song().SetParam(SequenceParam::RewindToTime, 480);
  // With the rewind point switched on, the minimum leads to that point, 480, and not to the start
  // of the song.
  bar.triggerAction(QScrollBar::SliderToMinimum);
  EXPECT_EQ(Shown(kNowDisplay), "2:1:000");
}

TEST_F(BarItemsTest, ExplainsTheItemUnderThePointer) {
  const auto send = [&](QEvent::Type type) {
    // The events are sent straight to the button, so the test does not depend on where the real
    // pointer is.
    QEnterEvent enter({}, {}, {});
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Item(kLoopButton), type == QEvent::Enter ? &enter : &leave);
    return StatusText();
  };
  EXPECT_EQ(send(QEvent::Enter), "Loop the From..Thru region");
  EXPECT_EQ(send(QEvent::Leave), "Press F1 for Help.");
}

}  // namespace
}  // namespace test
