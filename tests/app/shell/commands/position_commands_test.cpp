/*
 * Checks the commands that set From, Thru and Now, and the command lines recorded for them. The
 * song of SetUp ends at 2000, with track 1 left blank between two tracks that have notes. Measures
 * are 480 ticks and beats 120, so 2:3:100 is 480 + 240 + 100 = 820.
 */
#include "app/shell/dialogs/input_boxes.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::ChangeCode;
using testing::ElementsAre;
using testing::Pair;

class PositionCommandsTest : public ProbeViewTest {
 protected:
  void SetUp() override {
    ProbeViewTest::SetUp();
    AddTrack(0, {Note(0, 60), Note(2000, 62)});
    AddTrack(2, {Note(100, 64)});
    // Recording starts after the song is built, so the list holds just what the test itself does.
    RecordCommands();
  }

  std::pair<uint32_t, uint32_t> Range() { return {Song().from, Song().thru}; }

  void ExpectTimeQuestion(const QString& caption, const QString& shown, const QString& typed) {
    // The texts are captured by value because the dialog comes after this method has returned.
    ExpectDialog(caption, [=](Dialog& dialog) {
      EXPECT_EQ(dialog.Field(lumarok::kInputField), shown);
      Type(typed + "\n");
    });
  }
};

TEST_F(PositionCommandsTest, MarksWholeMeasuresOnlyInTheTrackView) {
  SetNow(820);  // 2:3:100
  Open(kTracks);
  PressKey(Qt::Key_F9);
  PressKey(Qt::Key_F10);
  // The last tick of the measure is 959; 960 already belongs to the next one.
  EXPECT_THAT(Range(), Pair(480, 959));

  Open(kList);
  PressKey(Qt::Key_F9);
  PressKey(Qt::Key_F10);
  EXPECT_THAT(Range(), Pair(820, 820));
  EXPECT_THAT(recorded_,
              ElementsAre("(= From 480)", "(= Thru 959)", "(= From 820)", "(= Thru 820)"));
  // Moving the range does not count as a change to the song.
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(PositionCommandsTest, FromAndThruPullEachOtherAlong) {
  ExpectTimeQuestion("From", "1:01:000", "9:1:0");
  RunCommand(CommandId::MarkFromValue);
  // 9:1:0 is 8 * 480 = 3840, past the old Thru, which moves along. Setting Thru below From pulls
  // From down in the same way.
  EXPECT_THAT(Range(), Pair(3840, 3840));

  PressKey(Qt::CTRL | Qt::Key_F10);
  EXPECT_THAT(Range(), Pair(2000, 2000));

  ExpectTimeQuestion("Thru", "5:01:080", "2:1:0");
  RunCommand(CommandId::MarkThruValue);
  EXPECT_THAT(Range(), Pair(480, 480));

  ExpectDialog("From", &Dialog::Cancel);
  RunCommand(CommandId::MarkFromValue);
  PressKey(Qt::CTRL | Qt::Key_F9);
  EXPECT_THAT(Range(), Pair(0, 480));
  // The end that was pulled along is not recorded, nor is the cancelled question.
  EXPECT_THAT(recorded_,
              ElementsAre("(= From 3840)", "(= Thru End)", "(= Thru 480)", "(= From 0)"));
}

TEST_F(PositionCommandsTest, SelectsAndUnselectsEverything) {
  ProbeView& view = Open(kList);
  PressKey(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Clear);
  EXPECT_THAT(Range(), Pair(0, 2000));
  EXPECT_TRUE(Song().tracks[0].selected && Song().tracks[2].selected);
  EXPECT_FALSE(Song().tracks[1].selected);
  EXPECT_THAT(view.Codes(), ElementsAre(ChangeCode::TrackParams, ChangeCode::Selection));

  // Selecting passes over blank tracks, but unselecting must clear them too.
  Song().tracks[7].selected = true;  // A blank one.
  SetNow(300);
  PressKey(Qt::KeypadModifier | Qt::Key_Clear);
  EXPECT_THAT(Range(), Pair(300, 300));
  EXPECT_EQ(std::ranges::count(Song().tracks, true, &lumarok::TrackEntry::selected), 0);
  EXPECT_THAT(recorded_, testing::IsSupersetOf(
                             {"(= From 0)", "(= Thru End)", "(= From 300)", "(= Thru 300)"}));
}

TEST_F(PositionCommandsTest, JumpsStopPlaybackAndMoveNow) {
  SetRange(500, 700);
  // Each jump starts where the last one ended: from 500 the next measure is 960, and from 700 the
  // measure before starts at 480.
  const std::pair<QKeyCombination, uint32_t> jumps[] = {
      {Qt::Key_F7, 500},
      {Qt::CTRL | Qt::Key_PageDown, 960},
      {Qt::Key_F8, 700},
      {Qt::CTRL | Qt::Key_PageUp, 480},
      {Qt::CTRL | Qt::Key_End, 2000},
      {Qt::CTRL | Qt::Key_Home, 0},
  };
  for (const auto& [keys, now] : jumps) {
    PressKey(Qt::Key_Space);
    ASSERT_TRUE(Song().playing);
    // Clearing here drops what Space recorded, so after the loop the list holds the last jump
    // alone.
    recorded_.clear();
    PressKey(keys);
    EXPECT_FALSE(Song().playing);
    EXPECT_EQ(Song().Now(), now);
  }
  EXPECT_THAT(recorded_, ElementsAre("(= Now 0)"));

  ExpectTimeQuestion("Go To", "1:01:000", "3:2:5");
  PressKey(Qt::Key_F5);
  // 3:2:5 is 960 + 120 + 5.
  EXPECT_EQ(Song().Now(), 1085u);
  EXPECT_EQ(recorded_.back(), "(= Now 1085)");
}

}  // namespace
}  // namespace test
