/*
 * Checks when the metronome sounds, both as notes and as speaker tones, in playback, recording,
 * loops and count-ins. Times are in ticks from the start of playing, and a tone of 0 hertz is the
 * speaker falling silent.
 */
#include <fmt/format.h>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

class MetronomeTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    // The late event keeps the song playing for longer than the checks run.
    AddStream(song_, {EventRecord::Make(9000, 0xC0)});
  }

  Texts Tones() {
    Texts texts;
    for (const auto& [hertz, due] : std::exchange(midi_.tones, {})) {
      texts.push_back(fmt::format("{}: {}", TickOf(due), hertz));
    }
    return texts;
  }

  Texts Beeps() {
    Texts tones = Tones();
    // The space keeps 3000 and 1500, which end in 0 too, from being removed.
    std::erase_if(tones, [](const std::string& tone) { return tone.ends_with(" 0"); });
    return tones;
  }
};

TEST_F(MetronomeTest, ClicksWithItsNoteAndTheSpeaker) {
  Set(MetroPlayback, true);
  Set(MetroDuration, 4);
  Start();
  RunThrough(200);
  EXPECT_THAT(Timed(),
              ElementsAre("0: 99 2A 7F", "15: 99 2A 00", "120: 99 2A 6E", "135: 99 2A 00"));
  EXPECT_THAT(Tones(), ElementsAre("0: 3000", "5: 0", "120: 1500", "125: 0"));

  Set(MetroVelocity, 0);
  Set(MetroAccent, false);
  RunThrough(480);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(Beeps(), ElementsAre("240: 1500", "360: 1500", "480: 1500"));
  Set(MetroBeep, false);
  RunThrough(700);
  EXPECT_THAT(Tones(), ElementsAre("485: 0"));
}

TEST_F(MetronomeTest, FollowsTheMetersFromMidMeasureAndAroundALoop) {
  SEQINSMETER(song_, 2, 0, MakeMeter(3, 3));
  Set(MetroPlayback, true);
  SetLoop(330, 720);
  SEQSETNOW(song_, 330);
  Start();
  RunThrough(420);
  // Playing starts at tick 330, so 30 is tick 360. The new meter begins at tick 480 with beats of
  // 60 and accents every 180. At 390 the song jumps from 720 back to 330, and 420 is tick 360
  // again.
  EXPECT_THAT(Beeps(), ElementsAre("30: 1500", "150: 3000", "210: 1500", "270: 1500", "330: 3000",
                                   "420: 1500"));
}

TEST_F(MetronomeTest, JoinsOnTheBeatAtPunchInAndLeavesAtPunchOut) {
  Start();
  RunThrough(202);
  SEQRECORD(true);
  RunThrough(500);
  SEQRECORD(false);
  RunThrough(900);
  EXPECT_THAT(Beeps(), ElementsAre("240: 1500", "360: 1500", "480: 3000"));
}

TEST_F(MetronomeTest, StopsAfterTheCountInUnlessWantedWhileRecording) {
  Set(MetroRecording, false);
  SEQRECORD(true);
  Start();
  RunFor(3s);
  EXPECT_THAT(Beeps(), ElementsAre("0: 3000", "120: 1500", "240: 1500", "360: 1500"));
}

TEST_F(MetronomeTest, IsAlwaysOffAfterAStop) {
  Set(MetroPlayback, true);
  Set(MetroDuration, 20);
  Start();
  RunThrough(0);
  Set(MetroPlayback, false);
  Set(MetroKey, 50);
  SEQSTOP();
  timer_.Advance(5s);
  // The note ends at the stop with key 2A, the one it was struck with, and not with the newly set
  // 50.
  EXPECT_THAT(Timed(), ElementsAre("0: 99 2A 7F", "0.4: 99 2A 00"));
  EXPECT_THAT(Tones(), ElementsAre("0: 3000", "0.4: 0"));
}

}  // namespace
}  // namespace test
