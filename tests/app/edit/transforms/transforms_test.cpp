/*
 * Checks the commands that move or reshape the events of a range, largely as a table of script
 * lines with the events of a track before and after. Most lines start with from, thru and a filter
 * switch; EditFitToTime has the new thru and a method instead. Later tests cover what surrounds
 * the edit itself: the From and Thru of the song, the choice of tracks, the undo step, and the
 * dialogs with their recorded lines. Range and Loud just shorten the expectations.
 */
#include "app/edit/transforms/transforms.h"

#include <QComboBox>

#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class TransformsTest : public EditTest {
 protected:
  std::pair<int, int> Range() { return {Song().from, Song().thru}; }
};

constexpr EventRecord Loud(uint32_t time, int velocity) {
  return Note(time, 60, 60, velocity);
}

// Events outside the range stay put in every row. The quantize rows take resolution, strength in
// percent, and switches for start times and durations. Tick 44 is 14 from 30, so strength 50 moves
// it by 7 to 37; 45 is halfway, aims at 60 and gets to 52. Durations ignore the strength and end
// one tick short of the grid, with one step as the least: 10 and 44 become 29, and 45 becomes 59.
TEST_F(TransformsTest, ChangeTheEventsOfTheRange) {
  const EventRecord volume = Control(44, 7, 1);
  // A slide back is limited by the start of the range, not by its first event: -1000 ticks from
  // 500 become -500, and -3 measures shrink to the one that fits. Transposed keys beyond 0..127
  // return by octaves, so 120 plus 12 stays 120 and 5 minus 25 gives 4. Diatonic steps do the
  // same: 16 steps below key 0 is -27, which comes back as 9.
  const struct {
    const char* command;
    Events before;
    Events after;
  } kCases[] = {
      {"(EditQuantize 0 1919 0 30 50 1 1)",
       {Note(44, 64, 10), Note(45, 61, 44), Note(500, 71, 45)},
       {Note(37, 64, 29), Note(52, 61, 29), Note(505, 71, 59)}},
      // The grid restarts with the measure, and only the filter brings in other kinds.
      {"(EditQuantize 0 999 0 100 100 1 0)",
       {volume, Note(49, 1), Note(50, 2), Note(529, 3), Note(1001, 4)},
       {Note(0, 1), volume, Note(100, 2), Note(480, 3), Note(1001, 4)}},
      {"(EditQuantize 0 999 1 100 100 1 1)", {volume}, {Control(0, 7, 1)}},
      {"(EditSlide 500 599 0 -3 0)", {volume, Note(510, 1)}, {Note(30, 1), volume}},
      {"(EditSlide 500 599 0 -1000 1)", {Note(510, 1)}, {Note(10, 1)}},
      {"(EditSlide 0 16777215 0 100 1)",
       {Note(5, 1), Note(kMaxTime - 5, 2)},
       {Note(105, 1), Note(kMaxTime, 2)}},
      {"(EditTranspose 0 99 0 12 0)",
       {Note(0, 115), Note(0, 120), volume},
       {Note(0, 127), Note(0, 120), volume}},
      {"(EditTranspose 0 99 0 -25 0)", {Note(0, 5), Note(0, 25)}, {Note(0, 4), Note(0, 0)}},
      {"(EditTranspose 0 99 0 1 1)", {Note(0, 64), Note(0, 71)}, {Note(0, 65), Note(0, 72)}},
      {"(EditTranspose 0 99 0 -16 1)", {Note(0, 0), Note(0, 2)}, {Note(0, 9), Note(0, 11)}},
      {"(EditLength 100 999 0 50 1 1)", {Note(201, 1, 45)}, {Note(150, 1, 23)}},
      {"(EditLength 0 16777215 0 32767 1 1)",
       {Note(1, 1, 1), Note(9000000, 2, 40000)},
       {Note(327, 1, 328), Note(kMaxTime, 2, kMaxDuration)}},
      {"(EditRetrograde 0 1000 0)",
       {Note(0, 1), Note(100, 2), Note(1001, 3)},
       {Note(900, 2), Note(1000, 1), Note(1001, 3)}},
      {"(EditVelocityScale 0 1000 0 0 100 0)", {volume, Loud(500, 9)}, {volume, Loud(500, 50)}},
      {"(EditVelocityScale 0 9 0 50 50 1)", {Loud(0, 127)}, {Loud(0, 63)}},
      {"(EditVelocityScale 0 9 0 300 300 1)", {Loud(0, 120)}, {Loud(0, 127)}},
      {"(EditVelocityScale 5 5 0 20 60 0)", {Loud(5, 9)}, {Loud(5, 40)}},
      {"(EditFitToTime 0 1000 500 1)",
       {volume, Note(999, 1, 61)},
       {Control(22, 7, 1), Note(499, 1, 30)}},
      {"(EditFitToTime 5 1000 5 1)",
       {Note(9, 1), Note(1000, 2), Note(1001, 3)},
       {Note(5, 1, 0), Note(5, 2, 0), Note(1001, 3)}},
      {"(EditFitToTime 5 5 1000 1)", {Note(5, 1)}, {Note(5, 1)}},
  };
  // Length scales the distance from the start of the range: 201 lies 101 after 100, so half gives
  // 150, rounded down, while the duration 45 is rounded up to 23. Retrograde mirrors start times,
  // so 100 in 0..1000 becomes 900. Velocity Scale sets velocities with a last argument of 0 and
  // takes percentages with 1; a range of one tick gets the middle of both values, 40 for 20 and
  // 60. Fitting to an empty range gathers the events on its tick with duration 0, but an empty
  // range can't be stretched.
  for (const auto& [command, before, after] : kCases) {
    EXPECT_EQ(After(command, before), after) << command;
  }
}

TEST_F(TransformsTest, DiatonicStepsFollowTheKeyOfEachMeasure) {
  // From measure 2 the key has two sharps, so one step up from 64 is 66 there and 65 in the
  // measure before.
  SEQINSMETER(Sequence(), 2, 2, kCommonTime);
  EXPECT_THAT(After("(EditTranspose 0 999 0 1 1)", {Note(0, 64), Note(480, 64)}),
              ElementsAre(Note(0, 65), Note(480, 66)));
}

TEST_F(TransformsTest, FromAndThruGoAlongOnlyWhenTheyAreTheRange) {
  SetRange(480, 959);
  // Thru differs by one tick from the song's, so the range is not taken along. Each later line
  // uses the range that the previous one left.
  RunLines({"(EditSlide 480 960 0 1 0)"});
  EXPECT_EQ(Range(), std::pair(480, 959));
  RunLines({"(EditSlide 480 959 0 1 0)"});
  EXPECT_EQ(Range(), std::pair(960, 1439));
  // Half of the 480 ticks is 240, and thru is the last tick inside: 960 + 240 - 1.
  RunLines({"(EditLength 960 1439 0 50 1 0)"});
  EXPECT_EQ(Range(), std::pair(960, 1199));
  RunLines({"(EditFitToTime 960 1199 2000 1)"});
  EXPECT_EQ(Range(), std::pair(960, 2000));
  RunLines({"(EditFitToTime 960 2000 960 1)"});
  EXPECT_EQ(Range(), std::pair(960, 960));
}

TEST_F(TransformsTest, WorkOnCurrentAndSelectedTracksWhateverMovesTheirPositionsMeanwhile) {
  const Events before(1000, Note(0, 60));
  AddTrack(0, before);
  AddTrack(1, before);
  AddSelectedTrack(2, before);
  ShowProgressAtOnce();
  ExpectDialog("PCTDONE", [&](Dialog& box) {
    EXPECT_EQ(box.Caption(), "Transpose");
    // Moves the stream's position while the command is at work. A command relying on it would skip
    // events or transpose some twice, which the comparison of all 1000 would show.
    SEQSEEK(Song().StreamOf(0), SeekOrigin::Start, 3);
  });
  RunLines({"(EditTranspose 0 0 0 2 0)"});
  EXPECT_EQ(EventsOfTrack(0), Events(1000, Note(0, 62)));
  EXPECT_EQ(EventsOfTrack(1), before);
  EXPECT_EQ(EventsOfTrack(2), EventsOfTrack(0));
  EXPECT_GT(Song().ChangeCount(), 0u);
}

TEST_F(TransformsTest, ThatWouldChangeNothingKeepTheUndoStep) {
  // Only the retrograde has an effect, moving the note to tick 9. The others have both switches
  // off, no room to slide, no steps, 100 percent or an unchanged thru, so none of them may replace
  // its undo step.
  After(
      "(do (EditRetrograde 0 9 0) (EditQuantize 0 9 0 30 100 0 0) (EditSlide 0 9 0 -5 1)"
      " (EditTranspose 0 9 0 0 0) (EditLength 0 9 0 100 1 1) (EditFitToTime 0 9 9 0))",
      {Note(0, 1)});
  EXPECT_EQ(UndoText(), "Undo 'Retrograde'");
}

TEST_F(TransformsTest, QuantizeDialogTakesANoteValueOrTicksAndRemembersIt) {
  SetRange(0, 479);
  RecordCommands();
  ExpectDialog("Quantize", [&](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kResolutionCombo), "Sixteenth");
    dialog.SetChecked(kStartTimesCheck, false);
    dialog.SetChecked(kDurationsCheck, false);
    // With neither start times nor durations chosen there would be nothing to quantize.
    EXPECT_FALSE(dialog.IsEnabled(kOkButton));
    dialog.SetChecked(kStartTimesCheck);
    dialog.Control<QComboBox>(kResolutionCombo).setEditText("Long");
    ExpectMessage("Number must be 1..32767.");
    dialog.Ok();
    // The refused text keeps the dialog open, and a plain number of ticks is as good as a name
    // from the list.
    Type("32\n");
  });
  RunCommand(CommandId::EditQuantize);
  ExpectDialog("Quantize", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kResolutionCombo), "32");
    dialog.SetField(kResolutionCombo, "Eighth Triplet");
    dialog.SetField(kThruField, "3:1:0");
    dialog.Ok();
  });
  RunCommand(CommandId::EditQuantize);
  // An eighth triplet is a third of a beat of 120 ticks, so 40; 3:1:0 is the start of measure 3,
  // tick 960.
  EXPECT_THAT(recorded_, ElementsAre("(EditQuantize 0 479 0 32 100 1 0)",
                                     "(EditQuantize 0 960 0 40 100 1 0)"));
  // The thru typed in the dialog served that one command and did not change the song's.
  EXPECT_EQ(Range(), std::pair(0, 479));
}

TEST_F(TransformsTest, DialogsRecordTheirDefaults) {
  SetRange(10, 20);
  RecordCommands();
  for (const auto& [id, caption] : {std::pair(CommandId::EditSlide, "Slide"),
                                    {CommandId::EditTranspose, "Transpose"},
                                    {CommandId::EditLength, "Length"},
                                    {CommandId::EditRetrograde, "Retrograde"},
                                    {CommandId::EditControlFill, "Controller Fill"},
                                    {CommandId::EditVelocityScale, "Velocity Scale"},
                                    {CommandId::EditFitToTime, "Fit to Time"}}) {
    ExpectDialog(caption, [](Dialog& dialog) { dialog.Ok(); });
    RunCommand(id);
  }
  // The defaults of Slide, Length and Fit to Time leave the range as it is, so every line still
  // carries 10 and 20.
  EXPECT_THAT(recorded_,
              ElementsAre("(EditSlide 10 20 0 0 0)", "(EditTranspose 10 20 0 0 0)",
                          "(EditLength 10 20 0 100 1 0)", "(EditRetrograde 10 20 0)",
                          "(EditControlFill 10 20 0 1 0 0)",
                          "(EditVelocityScale 10 20 0 100 100 0)", "(EditFitToTime 10 20 20 0)"));
}

}  // namespace
}  // namespace test
