/*
 * Drives the event filters through script lines and dialogs, then checks which events pass, what
 * is recorded and what the commands do to the tracks. The first script argument picks the filter
 * set: 0 limits a command, 1 is the search and 2 the replacement. The sets live in the editor and
 * outlast a command, so what one step leaves in them still holds at the next. Expected dialogs and
 * messages are queued ahead of the command that brings them up, in the order in which they appear.
 */
#include "app/edit/filter/filter_dialog.h"
#include "app/edit/transforms/transforms.h"
#include "app/shell/document/program_events.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class EventFilterTest : public EditTest {
 protected:
  bool Passes(const EventRecord& event) {
    return Editor().filters.limit.EventPassesFilter(Sequence(), event);
  }
};

TEST_F(EventFilterTest, TestsEachPropertyOfItsOwnKind) {
  const auto event = [](uint8_t status, int data1, int data2) {
    return EventRecord::Make(0, status, data1, data2);
  };
  // SetFilterRange takes the set, the property, whether the range is included, and the two bounds.
  // Bounds given backwards are swapped, so 100 20 lets key 20 through. Key 130 is 128 + 2 and
  // means pitch 2 of every octave: 74 = 6 * 12 + 2 passes, even with a third argument of 0. Wheel
  // data 0, 64 make 64 * 128 = 8192, while 127, 63 make 8191. At 120 ticks a beat, 600 is the
  // second beat of its measure and 599 still the first.
  const struct {
    const char* line;
    EventRecord passes;
    EventRecord fails;
  } kCases[] = {
      {"(SetFilterRange 0 0 1 100 20)", Note(0, 20), Note(0, 19)},
      {"(SetFilterRange 0 0 0 130 0)", Note(0, 74), Note(0, 73)},
      {"(SetFilterRange 0 1 0 0 63)", Note(0, 1, 1, 64), Note(0, 1, 1, 63)},
      {"(SetFilterRange 0 2 1 300 65535)", Note(0, 1, 300), Note(0, 1, 299)},
      {"(SetFilterRange 0 3 1 5 5)", event(0xA0, 5, 6), event(0xA0, 6, 5)},
      {"(SetFilterRange 0 4 1 5 5)", event(0xA0, 6, 5), event(0xA0, 5, 6)},
      {"(SetFilterRange 0 5 1 5 5)", Control(0, 5, 6), Control(0, 6, 5)},
      {"(SetFilterRange 0 6 1 5 5)", Control(0, 6, 5), Control(0, 5, 6)},
      {"(SetFilterRange 0 7 1 5 5)", event(0xD0, 6, 0), event(0xC0, 6, 5)},
      {"(SetFilterRange 0 8 1 5 5)", event(0xC0, 6, 0), event(0xD0, 6, 5)},
      {"(SetFilterRange 0 9 1 8192 9000)", event(0xE0, 0, 64), event(0xE0, 127, 63)},
      {"(SetFilterRange 0 10 1 9 9)", event(0xB9, 0, 0), event(0x98, 0, 0)},
      {"(SetFilterRange 0 11 1 2 2)", Note(600, 1), Note(599, 1)},
      {"(SetFilterRange 0 12 1 0 0)", Note(120, 1), Note(121, 1)},
      {"(SetFilterKind 0 WHEEL 0)", Note(0, 1), event(0xE3, 0, 0)},
      {"(ResetFilter 0 0)", event(0xF0, 0, 0), Note(0, 1)},
  };
  for (const auto& [line, passes, fails] : kCases) {
    // The reset must reach the limit set, or the octave key of the second case would go on to
    // refuse key 1 in the third.
    RunLines({"(ResetFilter -1 1)", line});
    EXPECT_TRUE(Passes(passes)) << line;
    EXPECT_FALSE(Passes(fails)) << line;
  }

  // A set, kind or property that does not exist is passed over without an error, so notes still
  // pass.
  RunLines({"(ResetFilter 0 1)", "(ResetFilter 3 0)", "(SetFilterKind 0 145 0)",
            "(SetFilterKind -1 NOTE 0)", "(SetFilterRange 0 13 0 0 127)"});
  EXPECT_TRUE(Passes(Note(0, 1)));
}

TEST_F(EventFilterTest, DialogLimitsACommandAndIsRecordedBeforeIt) {
  AddTrack(0, {Note(0, 60, 60, 63), Note(0, 60, 60, 64)});
  SetRange(0, 479);
  RecordCommands();
  ExpectDialog("Transpose", [](Dialog& dialog) {
    dialog.SetField(kAmountField, "2");
    dialog.SetChecked(kUseFilterCheck);
    dialog.Ok();
  });
  ExpectDialog("Event Filter - Limit command", [](Dialog& dialog) {
    dialog.Click(kNothingButton);
    // The field is disabled as long as its kind is not let through, so 5632 has to be ticked
    // before 5637 is filled in.
    EXPECT_FALSE(dialog.IsEnabled(5637));
    dialog.SetChecked(5632);
    dialog.SetField(5637, "64");
    dialog.Ok();
  });
  RunCommand(CommandId::EditTranspose);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60, 60, 63), Note(0, 62, 60, 64)));
  // A filter is recorded as a reset to everything followed by its differences. That comes ahead of
  // the command, so that a replay has the limit in place when the transposition starts.
  EXPECT_THAT(recorded_, ElementsAre("(ResetFilter 0 1)", "(SetFilterRange 0 1 1 64 127)",
                                     "(SetFilterKind 0 KEYAFT 0)", "(SetFilterKind 0 CONTROL 0)",
                                     "(SetFilterKind 0 PATCH 0)", "(SetFilterKind 0 CHANAFT 0)",
                                     "(SetFilterKind 0 WHEEL 0)", "(EditTranspose 0 479 1 2 0)"));
}

TEST_F(EventFilterTest, DialogShowsValuesAsMusiciansCountThem) {
  RecordCommands();
  ExpectDialog("EVTFILT", [](Dialog& dialog) {
    // The wheel is stored from 0 up but shown around its centre: 0 appears as -8192, and a 0 typed
    // as the upper bound is recorded as 8192. Channel 10 is recorded as 9, whereas beats count
    // from one in both places.
    EXPECT_EQ(dialog.Field(5714), "-8192");
    // D in every octave, recorded as 128 + 2 = 130.
    dialog.SetField(5634, "D?");
    // Ticking this turns the range into an exclusion, hence the 0 as third argument of the line
    // for property 6.
    dialog.SetChecked(5668);
    dialog.SetField(5715, "0");
    dialog.SetField(5728, "10");
    dialog.SetField(5745, "3");
    dialog.SetField(5760, "7");
    dialog.Ok();
  });
  RunFilterDialog(Editor(), FilterSetId::Search);
  EXPECT_THAT(recorded_,
              ElementsAre("(ResetFilter 1 1)", "(SetFilterRange 1 0 1 130 127)",
                          "(SetFilterRange 1 6 0 0 127)", "(SetFilterRange 1 9 1 0 8192)",
                          "(SetFilterRange 1 10 1 9 15)", "(SetFilterRange 1 11 1 1 3)",
                          "(SetFilterRange 1 12 1 7 1919)"));
}

TEST_F(EventFilterTest, CancelStopsTheCommandButDoesNotTakeBackNothing) {
  AddTrack(0, {Control(0, 7, 1)});
  SetRange(0, 9);
  ExpectDialog("Retrograde",
               [](Dialog& dialog) { dialog.SetChecked(kUseFilterCheck), dialog.Ok(); });
  ExpectDialog("EVTFILT", [](Dialog& dialog) { dialog.Click(kNothingButton), dialog.Cancel(); });
  RunCommand(CommandId::EditRetrograde);
  // No undo step means that the command never ran, yet the Nothing button has changed the filter
  // for good: Cancel does not restore it.
  EXPECT_FALSE(IsEnabled(CommandId::EditUndo));
  EXPECT_FALSE(Passes(Note(0, 1)));
}

TEST_F(EventFilterTest, SearchGoesFromMatchToMatchAndOffersToStartOver) {
  AddTrack(0, {Note(10, 1), Control(15, 7, 1), Note(30, 1)});
  AddTrack(1, {Note(12, 1)});
  // Track 0 is searched as the current one and track 2 because it is selected. Track 1 is neither,
  // so its note at 12 must not be found.
  AddSelectedTrack(2, {Note(20, 1)});
  SetNow(10);
  ExpectDialog("Event Filter - Search", [](Dialog& dialog) { dialog.Click(5664), dialog.Ok(); });
  // A match at the current time counts for a fresh search, so the position stays at 10.
  // GotoSearchNext looks strictly after it.
  EXPECT_EQ(RunScript("(GotoSearch)"), "1 ");
  EXPECT_EQ(Song().Now(), 10u);
  for (const uint32_t match : {20, 30}) {
    RunCommand(CommandId::GotoSearchNext);
    EXPECT_EQ(Song().Now(), match);
  }
  ExpectMessage("Try from the beginning?", Answer::Yes);
  RunCommand(CommandId::GotoSearchNext);
  EXPECT_EQ(Song().Now(), 10u);

  // With a search that matches nothing, declining to start over gives 0 at once. Accepting gives a
  // second message and 0, and the position does not move.
  RunLines({"(ResetFilter 1 0)"});
  ExpectMessage("Try from the beginning?", Answer::No);
  EXPECT_EQ(RunScript("(GotoSearchNext)"), "0 ");
  ExpectMessage("Try from the beginning?", Answer::Yes);
  ExpectMessage("No event found matching your search criteria.");
  EXPECT_EQ(RunScript("(GotoSearchNext)"), "0 ");
  EXPECT_EQ(Song().Now(), 10u);
}

TEST_F(EventFilterTest, InterpolateMapsRangesAndLeavesOtherKindsAlone) {
  EventRecord text = EventRecord::Make(0, Shell().program_events.TextKind());
  Shell().program_events.SetData(text, "Chorus");
  SetRange(0, 99);
  // Velocities 1 to 127 are mapped onto 64 to 127, keys onto 139 = 128 + 11, the wheel onto its
  // range upside down, and the channel onto 2.
  RunLines({"(SetFilterRange 1 1 1 1 127)", "(SetFilterRange 2 1 1 64 127)",
            "(SetFilterRange 2 0 1 139 0)", "(SetFilterRange 2 9 1 16383 0)",
            "(SetFilterRange 2 10 1 2 2)"});
  // Key 60 keeps its octave and becomes 60 + 11 = 71. For 121 that would be 120 + 11 = 131, past
  // the last key, so it drops an octave to 119. Wheel value 1 turns into 16383 - 1 = 16382, which
  // is 127 * 128 + 126. Velocity 0 lies outside the search, so that note stays whole.
  EXPECT_THAT(After("(EditInterpolate 1)", {text, Note(0, 60, 65535, 1), Note(1, 121, 50000, 127),
                                            Note(2, 60, 9, 0), EventRecord::Make(3, 0xE0, 1, 0)}),
              ElementsAre(text, Note(0, 71, 65535, 64, 2), Note(1, 119, 50000, 127, 2),
                          Note(2, 60, 9, 0), EventRecord::Make(3, 0xE2, 126, 127)));

  SetRange(50, 99);
  ExpectMessage("No event found matching your search criteria.");
  RunLines({"(EditInterpolate 1)"});
}

TEST_F(EventFilterTest, InterpolateKeepsTheKeysOfANoteSoughtInEveryOctave) {
  SetRange(0, 99);
  // Keys 38 and 62 are both pitch 2 (3 * 12 + 2 and 5 * 12 + 2). The replacement names no keys, so
  // just their velocity changes.
  RunLines({"(SetFilterRange 1 0 1 130 127)", "(SetFilterRange 2 1 1 50 50)"});
  EXPECT_THAT(After("(EditInterpolate 1)", {Note(0, 38), Note(1, 60), Note(2, 62)}),
              ElementsAre(Note(0, 38, 60, 50), Note(1, 60), Note(2, 62, 60, 50)));
}

TEST_F(EventFilterTest, InterpolateAsksForTheSearchAgainWhenTheReplacementIsCancelled) {
  AddTrack(0, {Control(0, 7, 1)});
  RecordCommands();
  // Cancelling the replacement leads back to the search instead of ending the command, which is
  // why each dialog is expected twice.
  ExpectDialog("Event Filter - Search", [](Dialog& dialog) { dialog.Ok(); });
  ExpectDialog("Event Filter - Replace", [](Dialog& dialog) { dialog.Cancel(); });
  ExpectDialog("Event Filter - Search", [](Dialog& dialog) { dialog.Click(5680), dialog.Ok(); });
  ExpectDialog("Event Filter - Replace", [](Dialog& dialog) {
    EXPECT_TRUE(dialog.Control(5634).hasFocus());
    for (const int control : {5632, 5633, 5682, 5744, 5761}) {
      EXPECT_FALSE(dialog.IsEnabled(control)) << control;
    }
    dialog.SetField(5666, "11");
    dialog.SetField(5667, "11");
    dialog.Ok();
  });
  RunCommand(CommandId::EditInterpolate);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Control(0, 11, 1)));
  EXPECT_EQ(recorded_.back(), "(EditInterpolate 1)");
}

}  // namespace
}  // namespace test
