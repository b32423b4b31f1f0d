/*
 * Checks the arithmetic of step sizes and rhythm patterns on plain objects, and then the Step
 * Record dialog with chords played on a simulated MIDI keyboard. A chord is entered at the current
 * step time, which then moves on by the step size times the distance to the next step of the
 * pattern, unless auto advance is off. The entered notes reach the track on OK, while Cancel
 * leaves it as it was. The song's time serves as the step time meanwhile and is put back at the
 * end.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/edit/step_record/step_record_dialog.h"
#include "app/edit/step_record/step_settings.h"
#include "app/shell/dialogs/input_boxes.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

// Place of the eighth note among the step choices; at 120 ticks a beat that entry is 60 ticks.
constexpr int kEighth = 4;

TEST(StepSettingsTest, KnowsTheLengthsOfItsChoices) {
  StepSettings settings;
  EXPECT_EQ(settings.Duration(120), 119);
  std::vector<int> sizes;
  for (settings.step = 0; settings.step <= kOtherChoice; ++settings.step) {
    sizes.push_back(settings.StepSize(120));
  }
  EXPECT_THAT(sizes, ElementsAre(480, 240, 120, 80, 60, 40, 30, 20, 15, 10, 120));

  // A dot makes 120 into 180. Choice 8 is 15 ticks, which a dot makes 22 after rounding down, and
  // the duration is one tick shorter than that: 21.
  settings = {.step = kQuarterChoice, .duration = 8, .dotted = true};
  EXPECT_EQ(settings.StepSize(120), 180);
  EXPECT_EQ(settings.Duration(120), 21);
}

TEST(RhythmPatternTest, NumbersItsStepsAndWalksOverItsRests) {
  RhythmPattern pattern;
  // A place holds a rest or the last digit of its number, whatever digit was typed, so the tenth
  // step shows 0 and the eleventh 1.
  pattern.SetText("x 3r.R77777r");
  EXPECT_EQ(pattern.Text(), "1.3...78901.");
  // The braces make the calls run in the order written. They return distances: from place 0 to 2,
  // from 2 to 6, back the same way, and from 0 around the end to 10, two places away in a pattern
  // of twelve.
  EXPECT_THAT((std::vector{pattern.Advance(), pattern.Advance(), pattern.GoBack(), pattern.GoBack(),
                           pattern.GoBack()}),
              ElementsAre(2, 4, 4, 2, 2));
  EXPECT_EQ(pattern.Position(), 10);

  pattern.SetText("...");
  // With no step to stop at, a move goes one place, so the walk over rests still ends.
  EXPECT_EQ(pattern.Advance(), 1);
  EXPECT_EQ(pattern.GoBack(), 1);

  const QString full(RhythmPattern::kMaxLength, '.');
  pattern.SetText(full);
  pattern.Toggle(full.size());
  pattern.ToggleAndCutAfter(full.size());
  EXPECT_EQ(pattern.Text(), full);
}

class StepRecordTest : public EditTest {
 protected:
  void StepRecord(std::function<void(Dialog&)> work) {
    ExpectDialog("Step Record", [work](Dialog& dialog) {
      Settle();
      work(dialog);
    });
    PressKey(Qt::SHIFT | Qt::Key_F3);
  }

  // All keys go down before the first is released, which makes them one chord and not a row of
  // steps.
  void PlayChord(std::initializer_list<int> keys) {
    for (const int key : keys) midi_.Keyboard().Play(fmt::format("90 {:02X} 64", key));
    for (const int key : keys) midi_.Keyboard().Play(fmt::format("80 {:02X} 00", key));
    Advance(20ms);
  }
};

TEST_F(StepRecordTest, EntersChordsToAPatternAndTakesTheLastOneBack) {
  StepRecord([&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kOkButton) || dialog.IsEnabled(kDeleteStepButton));
    EXPECT_EQ(dialog.Field(kCancelButton), "Close");
    Type("e");
    dialog.SetField(kPatternField, {});
    Type("1 3");
    EXPECT_EQ(dialog.Field(kPatternField), "1.3");
    PressKey(Qt::Key_Tab);

    // With eighths of 60 ticks and the pattern 1.3, the chords fall at 0, 120 and 180, and the
    // next would at 300. Delete takes back the third and returns to 180, shown as 1:02:060.
    PlayChord({60, 64});
    EXPECT_EQ(dialog.Control<QLineEdit>(kPatternField).selectedText(), "3");
    EXPECT_EQ(dialog.Field(kCancelButton), "Cancel");
    PlayChord({67});
    PlayChord({72});
    EXPECT_EQ(Song().Now(), 300u);
    dialog.Click(kDeleteStepButton);
    EXPECT_EQ(dialog.Field(kStepTimeField), "1:02:060");
    EXPECT_FALSE(dialog.IsEnabled(kDeleteStepButton));
    PressKey(Qt::Key_Return);
  });
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60, 59), Note(0, 64, 59), Note(120, 67, 59)));
  EXPECT_EQ(Param(0, StreamMute), 0);
  EXPECT_EQ(Song().Now(), 0u);
  EXPECT_TRUE(Caption().endsWith('*'));
  EXPECT_FALSE(Editor().undo.IsUndoAvailable());

  const Events kept = EventsOfTrack(0);
  StepRecord([&](Dialog& dialog) {
    EXPECT_TRUE(dialog.IsChecked(kFirstStepRadio + kEighth));
    EXPECT_EQ(dialog.Field(kPatternField), "1.3");
    PlayChord({50});
    dialog.Cancel();
  });
  EXPECT_EQ(EventsOfTrack(0), kept);
  EXPECT_EQ(test::StreamsOf(Sequence()).size(), 1u);
}

TEST_F(StepRecordTest, DeleteStraightFromThePatternReturnsToTheChord) {
  StepRecord([&](Dialog& dialog) {
    auto& pattern = dialog.Control<QLineEdit>(kPatternField);
    pattern.setFocus();
    Type("1 3");
    PlayChord({60});
    dialog.Control(kDeleteStepButton).setFocus();
    dialog.Click(kDeleteStepButton);
    EXPECT_EQ(dialog.Field(kStepTimeField), "1:01:000");
    EXPECT_EQ(pattern.selectedText(), "1");
    dialog.Cancel();
  });
}

TEST_F(StepRecordTest, WithoutAutoAdvanceTheUserMovesTheTimeEvenBackwards) {
  SEQSETSTREAMPARAM(AddTrack(0, {Note(200, 40)}), StreamArchive, true);
  SetNow(480);
  StepRecord([&](Dialog& dialog) {
    dialog.Click(kAutoAdvanceCheck);
    dialog.Click(kDottedCheck);
    PlayChord({60});
    dialog.Click(kAdvanceButton);
    // Nothing moves the time between 61 and 62, so both are entered at 660, and one Delete leaves
    // neither.
    PlayChord({61});
    PlayChord({62});
    dialog.Click(kDeleteStepButton);
    PlayChord({63});

    ExpectDialog("Other Duration", [](Dialog& box) {
      box.SetField(kInputField, "7");
      box.Ok();
    });
    dialog.Click(kOtherDurationButton);
    EXPECT_EQ(dialog.Field(kOtherDurationText), "7");
    EXPECT_FALSE(dialog.IsEnabled(kDottedCheck) || dialog.IsChecked(kDottedCheck));
    dialog.SetField(kStepTimeField, "1:1:5");
    PlayChord({64});
    dialog.Ok();
  });
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(5, 64, 7), Note(200, 40), Note(480, 60, 179), Note(660, 63, 179)));
  EXPECT_EQ(Param(0, StreamArchive), 0);
  EXPECT_EQ(Song().Now(), 480u);
}

TEST_F(StepRecordTest, TheStepTimeStaysWithinTheSongsLimits) {
  StepRecord([&](Dialog& dialog) {
    auto& bar = dialog.Control<QScrollBar>(kStepScrollBar);
    PressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_PageDown);
    PressKey(Qt::CTRL | Qt::Key_PageDown);
    EXPECT_EQ(dialog.Field(kStepTimeField), "2:01:000");
    dialog.SetField(kStepTimeField, "1:1:100");
    // One step back from 100 would be 100 - 120, below 0, so the time stays.
    bar.triggerAction(QScrollBar::SliderSingleStepSub);
    EXPECT_EQ(Song().Now(), 100u);
    PressKey(Qt::Key_BracketRight);
    EXPECT_EQ(Song().Now(), 220u);

    // This is 34952 * 480 + 120 + 100 = 16777180, 35 below kMaxTime, so a step of 120 does not fit
    // and the time stays. After a chord it goes as far as kMaxTime.
    dialog.SetField(kStepTimeField, "34953:2:100");
    bar.triggerAction(QScrollBar::SliderSingleStepAdd);
    EXPECT_EQ(Song().Now(), kMaxTime - 35);
    PlayChord({60});
    EXPECT_EQ(Song().Now(), kMaxTime);
    dialog.SetField(kStepTimeField, "60000:1:0");
    PlayChord({62});
    dialog.Ok();
  });
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(kMaxTime - 35, 60, 119), Note(kMaxTime, 62, 119)));
}

TEST_F(StepRecordTest, TheRightButtonEditsThePattern) {
  StepRecord([&](Dialog& dialog) {
    auto& edit = dialog.Control<QLineEdit>(kPatternField);
    // Gives a point just before a character: 4 pixels of margin plus the width of that many
    // digits.
    const auto before = [&](int place) {
      return QPoint(4 + edit.fontMetrics().horizontalAdvance(QString(place, '1')), 8);
    };
    dialog.SetField(kPatternField, "xxxx");
    // This click turns the 2 into a rest, the one past the end appends step 5, and the double
    // click cuts off what follows the 3.
    MouseClick(&edit, before(1), {Qt::RightButton});
    MouseClick(&edit, before(9), {Qt::RightButton});
    EXPECT_EQ(edit.text(), "1.345");
    MouseDoubleClick(&edit, before(2), {Qt::RightButton});
    EXPECT_EQ(edit.text(), "1.3");
    dialog.Cancel();
  });
}

TEST_F(StepRecordTest, RunningOutOfStreamsCostsTheTrackNothing) {
  AddTrack(0, {Note(0, 40)});
  // Leaves one stream free. Opening the dialog takes it, so OK finds none for the result. With
  // that one gone too, the command stops before its dialog.
  for (int track = 1; track < kMaxStreams - 1; ++track) Song().EnsureStream(track);
  StepRecord([&](Dialog& dialog) {
    PlayChord({60});
    ExpectMessage("Out of memory.");
    dialog.Ok();
  });
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 40)));

  Song().EnsureStream(kMaxStreams - 1);
  ExpectMessage("Out of memory.");
  RunCommand(CommandId::StepRecord);
}

}  // namespace
}  // namespace test
