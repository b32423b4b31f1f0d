#include "tests/support/playback_fixture.h"

// Edits of the maps and the resolution that have to reach the core while the song plays.
namespace test {
namespace {

using testing::ElementsAre;

class LiveEdit : public PlaybackTest {
 protected:
  // Patch changes at ticks 100 and 200, with the song playing at tick 50.
  void SetUp() override {
    PlaybackTest::SetUp();
    AddStream(song_, {EventRecord::Make(100, 0xC0), EventRecord::Make(200, 0xC0),
                      EventRecord::Make(9000, 0xD0)});
    SEQSETSEQPARAM(song_, SequenceParam::MetroPlayback, true);
    Start();
    RunThrough(50);
    Sent();
  }

  // How many ticks at the starting tempo lie between the two patch changes.
  double Spacing() {
    RunThrough(500);
    const Texts patches = Timed("C");
    return patches.size() == 2 ? std::stod(patches[1]) - std::stod(patches[0]) : -1;
  }

  static constexpr double kPrinted = 0.01;  // The precision of Timed.
};

TEST_F(LiveEdit, ASetTempoIsHeardAtOnce) {
  SEQSETTEMPO(song_, 0, 20000);
  EXPECT_NEAR(Spacing(), 50, kPrinted);
}

TEST_F(LiveEdit, AClearedTempoMapIsHeardAtOnce) {
  SEQCLEARTEMPOMAP(song_, 5000);
  EXPECT_NEAR(Spacing(), 200, kPrinted);
}

TEST_F(LiveEdit, ASelectedRatioIsHeardAtOnce) {
  SEQSELECTTEMPORATIO(song_, 2);
  EXPECT_NEAR(Spacing(), 50, kPrinted);
}

TEST_F(LiveEdit, ANewResolutionKeepsThePace) {
  SEQSETPPQ(song_, 480);
  EXPECT_NEAR(Spacing(), 100, kPrinted);
}

TEST_F(LiveEdit, TheMetronomeTakesASetMeterOfThePlayingSongOnly) {
  SEQSETMETER(song_, 0, 0, MakeMeter(3, 3));
  SEQSETMETER(SEQCREATESEQ(0, 0), 0, 0, MakeMeter(2, 1));
  RunThrough(400);
  EXPECT_THAT(Timed("99 2A 7F"), ElementsAre("180: 99 2A 7F", "360: 99 2A 7F"));
}

}  // namespace
}  // namespace test
