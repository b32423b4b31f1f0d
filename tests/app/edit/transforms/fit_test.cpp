/*
 * Checks fitting a range to a new end, by the tempo map when the last argument is 0, and fitting a
 * song to tapped beats. The expected tempos are in beats per minute, while the sequence calls take
 * hundredths of them. A refused command must leave the tempo map as it was.
 */
#include "app/edit/transforms/transforms.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class FitTest : public EditTest {};

TEST_F(FitTest, ToTimeScalesTheTemposOfTheRangeOnly) {
  SEQINSTEMPO(Sequence(), 600, 6000);
  // The 1000 ticks of the range must pass in the place of 500, so both tempos double: 100 to 200,
  // and 60 to 120. At 1101, just after the range, 60 returns.
  RunLines({"(EditFitToTime 100 1100 600 0)"});
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}, {100, 200}, {600, 120}, {1101, 60}}));
}

TEST_F(FitTest, ToTimeRefusesTemposThatDoNotExist) {
  // The first row needs 1000/300 of tempo 100, about 333. An empty new range would need an endless
  // tempo, and an empty old one a tempo of zero. The first pair is spelled out because the type of
  // the list is deduced from it.
  for (const auto& [command, problem] : {std::pair("(EditFitToTime 100 1100 400 0)", "bigger"),
                                         {"(EditFitToTime 100 1100 100 0)", "bigger"},
                                         {"(EditFitToTime 100 100 400 0)", "smaller"},
                                         {"(EditFitToTime 100 200 9000 0)", "smaller"}}) {
    ExpectMessage(QString("would require a tempo %1 than allowed.").arg(problem));
    RunLines({command});
    EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}}));
  }
}

TEST_F(FitTest, ToTimeDialogSwitchesFormatAndMethodTogether) {
  SetRange(0, 400);
  ExpectDialog("Fit to Time", [](Dialog& dialog) {
    dialog.SetField(kNewThruField, "2:3:80");
    dialog.Click(kEventTimesRadio);
    dialog.Click(kFormatButton);
    // At 120 ticks a beat, 2:3:80 is tick 800, which takes four seconds at tempo 100.
    EXPECT_EQ(dialog.Field(kNewThruField), "00:00:04:00");
    EXPECT_TRUE(dialog.IsChecked(kTempoMapRadio));
    // The 400 ticks take two seconds at tempo 100; squeezed into one, they need 200.
    Type("0:0:1:0\n");
  });
  RunCommand(CommandId::EditFitToTime);
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 200}, {401, 100}}));

  ExpectDialog("Fit to Time", [](Dialog& dialog) {
    // The second dialog opens in the time format that the first one was left in.
    EXPECT_EQ(dialog.Field(kFromField), "00:00:00:00");
    dialog.Click(kFormatButton);
    EXPECT_TRUE(dialog.IsChecked(kEventTimesRadio));
    dialog.Cancel();
  });
  RunCommand(CommandId::EditFitToTime);
}

TEST_F(FitTest, ImprovisationPutsTheTapsOnTheBeatsAndKeepsTheSmpteFormat) {
  const Events taps = {Note(100, 1), Note(200, 1), Note(300, 1), Note(450, 1)};
  AddTrack(0, {Note(90, 1), Note(150, 2, 50), Note(300, 3, 50), Note(600, 4, 50)});
  AddTrack(7, taps);
  SEQSETTEMPO(Sequence(), 0, 12500);
  SEQINSTEMPO(Sequence(), 5000, 6000);
  SEQSETFPS(Sequence(), 25);
  SEQSETFRAMEOFS(Sequence(), 77);
  RecordCommands();
  // The dialog counts tracks from one, so 8 is track 7 in the recorded line.
  ExpectDialog("Improvisation", [](Dialog&) { Type("8\n"); });
  RunCommand(CommandId::EditFitImprov);

  EXPECT_THAT(recorded_, ElementsAre("(EditFitImprov 7)"));
  // At tempo 125 the first gaps of 100 ticks last 0.4 seconds, which is one beat at 150; the gap
  // of 150 ticks lasts 0.6, a beat at 100. The old change at 5000 is gone.
  EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 150}, {240, 100}}));
  // Taps 100, 200, 300 and 450 move to 0, 120, 240 and 360, and notes between them move in
  // proportion: 150 becomes 60 and its duration 50 grows to 60. Past the last tap its ratio goes
  // on, so 600 becomes 480. The note at 90 lies before the first tap and stays.
  EXPECT_THAT(EventsOfTrack(0),
              ElementsAre(Note(60, 2, 60), Note(90, 1), Note(240, 3, 40), Note(480, 4, 40)));
  EXPECT_EQ(EventsOfTrack(7), taps);
  EXPECT_EQ(SEQGETFPS(Sequence()), 25);
  EXPECT_EQ(SEQGETFRAMEOFS(Sequence()), 77u);
}

TEST_F(FitTest, ImprovisationChangesNothingForTapsThatItCannotUse) {
  SEQINSTEMPO(Sequence(), 500, 6000);
  // The last row fails by its second gap: ten ticks for a beat at tempo 100 would need 1200.
  for (const auto& [taps, problem] :
       {std::pair(Events{Note(0, 1)}, "must have at least two events."),
        {{Note(0, 1), Note(100, 1), Note(100, 2)}, "has two events on same tick."},
        {{Note(0, 1), Note(100, 1), Note(110, 2)}, "Required tempo exceeds available range."}}) {
    ExpectMessage(problem);
    After("(EditFitImprov 0)", taps);
    EXPECT_EQ(TemposOf(Sequence()), (Tempos{{0, 100}, {500, 60}}));
  }
  ExpectMessage("must have at least two events.");
  // A track number beyond the song is answered like a track with too few taps.
  RunLines({"(EditFitImprov 300)"});
}

}  // namespace
}  // namespace test
