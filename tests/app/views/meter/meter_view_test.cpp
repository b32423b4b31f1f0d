/*
 * Drives the meter view by keys and mouse, and checks its rows, its dialog and how they work with
 * the range and Now of the song. A new song has one entry, 4/4 without sharps or flats at measure
 * 1, so entries added later start at row 1. AddEntries writes straight into the sequence and has
 * to broadcast the change before the view can show it. In 4/4 a measure has 480 ticks, so measure
 * 9 starts at 8 * 480 = 3840.
 */
#include "app/views/meter/meter_view.h"

#include <gmock/gmock.h>

#include "app/shell/text/music_text.h"
#include "app/views/meter/meter_dialog.h"
#include "tests/support/button_list_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using testing::ElementsAre;

class MeterViewTest : public ButtonListTest<MeterView> {
 protected:
  // Each of them in 4/4, with one more sharp than the one before.
  void AddEntries(const std::vector<uint16_t>& measures) {
    for (int key = 0; const uint16_t measure : measures) {
      SEQINSMETER(Sequence(), measure, ++key, kCommonTime);
    }
    Shell().views.BroadcastViewNotify({ChangeCode::Meters});
    Settle();
  }

  static QString Line(const QString& start, int key) {
    return start + "|" + KeySignatureName(key).simplified();
  }
};

TEST_F(MeterViewTest, AddProposesTheMeasureOfNowAndCountsEvenWhenOnlyThatIsChanged) {
  SetNow(SEQMBT2TICK(Sequence(), 7, 3, 100));
  ExpectDialog("Current Meter/Key", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kMeterMeasureField), "7");
    dialog.SetField(kMeterMeasureField, "9");
    dialog.Ok();
  });
  PressKey(Qt::Key_Insert);
  // The new entry repeats the meter and key already in force, and still it is kept, marks the song
  // as changed and takes Now to its measure.
  EXPECT_THAT(Rows(), ElementsAre(Line("1|4/ 4", 0), Line("9|4/ 4", 0)));
  EXPECT_EQ(Song().Now(), 8 * 480u);
  EXPECT_TRUE(Caption().endsWith('*'));

  // The digits are typed without choosing a field, so the dialog has to open in the one for the
  // measure. The entry is refused and the list stays as it was.
  ExpectDialog("Current Meter/Key", [](Dialog& dialog) { Type("40000"), dialog.Ok(); });
  ExpectMessage("Cannot add meter/key change");
  Type("a");
  EXPECT_EQ(Rows().size(), 2);
}

TEST_F(MeterViewTest, ChangeKeepsTheMeasureAndFlatKeysSurvive) {
  ExpectDialog("Current Meter/Key", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kMeterMeasureField));
    Type("6");
    dialog.SetField(kMeterUnitList, "8");
    dialog.SetField(kMeterKeyList, KeySignatureName(-3));
    dialog.Ok();
  });
  PressKey(Qt::Key_Return);
  EXPECT_THAT(Rows(), ElementsAre(Line("1|6/ 8", -3)));
  // Six eighths of 60 ticks make a measure of 360, so the second one starts there.
  EXPECT_EQ(SEQMBT2TICK(Sequence(), 2, 1, 0), 360u);

  Song().ClearChanges();
  ExpectDialog("Current Meter/Key", [](Dialog& dialog) { dialog.Ok(); });
  MouseDoubleClick(List().viewport(), Row(0));
  EXPECT_EQ(KeyOf(SEQGETMETER(Sequence(), 0)), -3);
  // Confirming the dialog without an edit must not count as a change, unlike the same thing done
  // with Add.
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(MeterViewTest, ChosenEntriesAndTheRangeFollowEachOther) {
  AddEntries({5, 9});
  AddTrack(0, {Note(9000, 60)});
  ClickRow(1);
  ClickRow(2, Qt::ShiftModifier);
  // The range runs from the start of measure 5, 1920, to the last tick of measure 9, 4319.
  EXPECT_EQ(Song().from, 4 * 480u);
  EXPECT_EQ(Song().thru, 9 * 480u - 1);
  EXPECT_EQ(Song().Now(), 4 * 480u);
  PressKey(Qt::Key_Insert);
  EXPECT_EQ(TakeBeeps(), 1) << "Add needs exactly one entry";

  SetRange(10, 20);
  // Ticks 10 to 20 lie in measure 1, so its entry alone becomes selected.
  EXPECT_THAT(List().selectedItems(), ElementsAre(List().topLevelItem(0)));
  EXPECT_TRUE(View().IsEnabled(MeterView::kAddButton));

  RunCommand(CommandId::Play);
  Advance(300ms);
  EXPECT_EQ(List().currentIndex().row(), 1) << "the caret follows Now";
  PressKey(Qt::Key_End);
  // During playback the keys may move the range to the entry at 3840, but Now must go on in
  // measure 5, before 2400.
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Song().from, 8 * 480u);
  EXPECT_LT(Song().Now(), 5 * 480u);
}

TEST_F(MeterViewTest, DeleteRemovesExactlyTheChosenEntriesButNeverTheLast) {
  AddEntries({3, 5, 7, 9});
  ClickRow(1);
  for (const int row : {2, 4}) ClickRow(row, Qt::ControlModifier);
  // Cancel has to keep the selection as well as the entries, since the second round presses Delete
  // without choosing again.
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    ExpectMessage("Delete all selected meter/key changes", answer);
    PressKey(Qt::Key_Delete);
  }
  EXPECT_THAT(Rows(), ElementsAre(Line("1|4/ 4", 0), Line("7|4/ 4", 3)));

  Type("m");
  EXPECT_FALSE(View().IsChecked(MeterView::kConfirmCheck));
  ClickRow(0);
  ClickRow(1, Qt::ShiftModifier);
  Type("d");
  // With both entries chosen, the later one survives and moves to measure 1, as its three sharps
  // show.
  EXPECT_THAT(Rows(), ElementsAre(Line("1|4/ 4", 3)));
  ExpectMessage("Must have at least one meter.");
  Type("d");
}

}  // namespace
}  // namespace test
