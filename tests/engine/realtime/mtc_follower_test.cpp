/*
 * Checks how a song locks to MIDI time code, follows it and lets go of it. Roll puts a tape's
 * quarter-frame messages on the timer, and StartChasing then blocks in SEQSTART while they arrive,
 * so a tape has to be rolled before the chase begins. Afterwards the tests run the song on and
 * measure, from the moment the chase began, when a patch change went out or playback ended. At the
 * default tempo 200 ticks last a second.
 */
#include <fmt/format.h>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using Seconds = std::chrono::duration<double>;

// What a tape machine sends, from a frame on.
struct Tape {
  uint16_t fps = 30;
  int first_frame = 0;  // Negative: before midnight.
  int frames = 300;
  double speed = 1;

  // Four of these pass in a frame, so a full label of eight takes two frames: about 66.7 ms at 30
  // fps and normal speed.
  Seconds QuarterFrame() const { return 0.25s / (fps == kDropFrameFps ? 29.97 : fps) / speed; }
};

class MtcFollowerTest : public PlaybackTest {
 protected:
  // Frames, seconds, minutes, and hours with the rate.
  MidiBytes Label(uint16_t fps, int frame) const {
    const HSEQ ruler = SEQCREATESEQ(0, 0);
    SEQSETFPS(ruler, fps);
    // Wraps into the previous day: at 25 fps frame -54 becomes 23:59:57:21.
    if (frame < 0) frame += SEQHMSF2FRAME(ruler, 24, 0, 0, 0, false);
    uint16_t hours, minutes, seconds, frames;
    SEQFRAME2HMSF(ruler, frame, &hours, &minutes, &seconds, &frames);
    SEQDESTROYSEQ(ruler);
    const int rate = fps == 24 ? 0 : fps == 25 ? 1 : fps == kDropFrameFps ? 2 : 3;
    return {uint8_t(frames), uint8_t(seconds), uint8_t(minutes), uint8_t(hours | rate << 5)};
  }

  // With a `period`, what arrives during one is handed over at its start.
  void Roll(const Tape& tape, Seconds delay = 0s, std::chrono::nanoseconds period = {}) {
    const platform::TimePoint start = timer_.Now();
    for (int quarter = 0; quarter < tape.frames * 4; ++quarter) {
      const int piece = quarter % 8;
      // Pieces 0 and 1 carry the low and high half of the frames, 2 and 3 the seconds, then
      // minutes and hours. All eight describe the frame at which their cycle began, which is why
      // the label moves on by two.
      const uint8_t byte = Label(tape.fps, tape.first_frame + quarter / 8 * 2)[piece / 2];
      const MidiBytes message = {0xF1, uint8_t(piece << 4 | (piece % 2 ? byte >> 4 : byte & 0x0F))};
      const auto moment = round<std::chrono::nanoseconds>(delay + quarter * tape.QuarterFrame());
      // The integer division rounds down to a whole period: with 21 ms, a message of moment 50 ms
      // is handed over at 42 ms but still stamped 50.
      const auto handed_over = period.count() > 0 ? moment / period * period : moment;
      timer_.After(handed_over, [=, this] { midi_.Keyboard().Feed(message, start + moment); });
    }
  }

  // Gives up after ten seconds. `reports_` gets what the wait procedure was told first of each
  // kind.
  std::optional<uint32_t> StartChasing() {
    SEQSETSRCCLOCK(song_, SourceClock::Smpte);
    SEQSETPLAYINGSEQ(song_);
    started_ = timer_.Now();
    reports_.clear();
    StartWait last{};
    const auto wait = WaitProc([&](StartWait code, uint16_t a, uint16_t b) {
      // A report is added when the code differs from the one before, so a code can return later,
      // as 5 and 4 do when the master stops and comes back.
      if (std::exchange(last, code) != code) {
        reports_.push_back(
            fmt::format("{} {}:{}:{}:{}", int(code), b >> 8, b & 0xFF, a >> 8, a & 0xFF));
      }
      return Elapsed() > 10s;
    });
    uint32_t position = 0;
    return SEQSTART(wait, &position) ? std::optional(position) : std::nullopt;
  }

  Seconds Elapsed() const { return timer_.Now() - started_; }

  // When the one patch change of the song went out, in seconds.
  double TimeOfPatch() {
    const Texts patches = Timed("C");
    // The text begins with the time in ticks, and stod stops at the colon. No patch change, or
    // more than one, gives -1, which fails the comparisons.
    return patches.size() == 1 ? (std::stod(patches[0]) * Seconds(kTick)).count() : -1;
  }

  Texts reports_;
};

TEST_F(MtcFollowerTest, LocksAheadOfTheMasterAndStartsWhenItGetsThere) {
  AddStream(song_, {Note(600, 60), EventRecord::Make(630, 0xC0)});
  Roll({.first_frame = 30});
  // Frame 34 is known after two cycles. Two seconds on, 3.13 s, the next sixteenth is at 3.15 s.
  EXPECT_EQ(StartChasing(), 630u);
  EXPECT_THAT(reports_, ElementsAre("3 0:0:0:0", "5 0:0:0:0", "4 0:0:1:4"));
  EXPECT_THAT(Sent(), ElementsAre("F2 15 00"));
  RunFor(1s);
  EXPECT_NEAR(TimeOfPatch(), 2.15, 0.003);
}

TEST_F(MtcFollowerTest, KeepsToTheMomentsOfQuarterFramesThatComeInBursts) {
  AddStream(song_, {Note(600, 60), EventRecord::Make(630, 0xC0)});
  // Two or three quarter frames come in each burst. A follower going by the time of delivery could
  // be off by up to 21 ms, far outside the tolerance of 3 ms.
  Roll({.first_frame = 30}, 0s, 21ms);
  EXPECT_EQ(StartChasing(), 630u);
  RunFor(1s);
  EXPECT_NEAR(TimeOfPatch(), 2.15, 0.003);
}

TEST_F(MtcFollowerTest, StaysWithTheMasterAtEveryRateAndSpeed) {
  const Tape tapes[] = {
      {24, 0, 2000}, {25, 7, 2000, 1.05}, {30, 0, 2400, 0.93}, {kDropFrameFps, 0, 2400}};
  for (const Tape& tape : tapes) {
    Configure(tape.speed < 1 ? "SyncAllowRateTweak=0" : "");
    SEQSETFPS(song_, tape.fps);
    SEQINSTEMPO(song_, 6000, 20000);
    // 6000 ticks of 5 ms make 30 s; from there the tempo of 200 BPM halves the tick, and 16000
    // ticks make the other 40 s.
    AddStream(song_, {EventRecord::Make(22000, 0xC0)});  // At 70 s.
    SEQSELECTTEMPORATIO(song_, 0);
    Roll(tape);
    ASSERT_TRUE(StartChasing()) << tape.fps;
    ASSERT_EQ(RunFor(2min), IdleResult::Ended);
    // For the tape at 25 fps, 70 s shrink to 66.67 s at speed 1.05, less the 0.27 s by which frame
    // 7 is ahead: 66.4 s.
    EXPECT_NEAR(TimeOfPatch(),
                70 / tape.speed - (tape.first_frame * 4 * tape.QuarterFrame()).count(), 0.004)
        << tape.fps;
  }
}

TEST_F(MtcFollowerTest, KeepsTheMastersSpeedThroughAGapOnlyWhenAllowed) {
  for (const bool tweak : {true, false}) {
    Configure(fmt::format("FlywheelAmount=50\nSyncAllowRateTweak={:d}", tweak));
    AddStream(song_, {EventRecord::Make(2800, 0xC0)});  // Four seconds after the tape's end.
    Roll({.speed = 1.25});
    ASSERT_TRUE(StartChasing());
    PlayToEnd();
    // The tape's ten seconds pass in 8 s. The remaining four take 3.2 s if the speed of 1.25 is
    // kept, and 4 s if the song falls back to its own.
    EXPECT_NEAR(TimeOfPatch(), 8 + (tweak ? 3.2 : 4), 0.1);
  }
}

TEST_F(MtcFollowerTest, RidesOutAShortGapAndEndsAfterALongOne) {
  Roll({.frames = 90});
  // The gap runs from 3.0 s to 3.47 s and is survived. The second tape ends at 5.0 s, and playback
  // half a second later.
  Roll({.first_frame = 104, .frames = 46}, 104s / 30.0);
  ASSERT_TRUE(StartChasing());
  PlayToEnd();
  EXPECT_NEAR(Elapsed().count(), 5.5, 0.01);
}

TEST_F(MtcFollowerTest, EndsWhenTheMasterGoesElsewhere) {
  // The jump comes at 3.07 s and is acted on ten frames later, before that second tape runs out.
  // The full-frame message and the NAK end playback at once.
  const std::pair<std::function<void()>, double> cases[] = {
      {[&] { Roll({.first_frame = 9000, .frames = 14}, 3s + 1s / 15.0); }, 3.4},
      {[&] { timer_.After(3s, [&] { midi_.Keyboard().Play("F0 7F 7F 01 01 60 00 00 00 F7"); }); },
       3},
      {[&] { timer_.After(3s, [&] { midi_.Keyboard().Play("F0 7E 00 7E 00 F7"); }); }, 3},
  };
  for (const auto& [leave, end] : cases) {
    Roll({.frames = 92});
    leave();
    ASSERT_TRUE(StartChasing());
    PlayToEnd();
    EXPECT_NEAR(Elapsed().count(), end, 0.01);
    // Lets the rest of the tapes run out, so that none of their messages reach the next case.
    timer_.Advance(2s);
  }
}

TEST_F(MtcFollowerTest, LocksAtTheFirstQuarterFrameAfterAFullFrame) {
  timer_.After(10ms, [&] { midi_.Keyboard().Play("F0 7F 7F 01 01 60 00 0A 00 F7"); });
  Roll({.first_frame = 300}, 1s);
  // The full frame already names 0:0:10:0, so the lock needs no two cycles of quarter frames. Two
  // seconds of lead give 12 s, which is tick 2400.
  EXPECT_EQ(StartChasing(), 2400u);
  EXPECT_EQ(reports_.back(), "4 0:0:10:0");
}

TEST_F(MtcFollowerTest, RunsUpToTheOffsetAlsoFromBeforeMidnight) {
  SEQSETFPS(song_, 25);
  SEQSETFRAMEOFS(song_, 25);
  Set(MetroPlayback, true);
  Roll({.fps = 25, .first_frame = -54});
  EXPECT_EQ(StartChasing(), 0u);
  EXPECT_EQ(reports_.back(), "4 23:59:58:0");
  RunFor(100ms);
  // The song's zero lies at frame 25, which is 79 frames after the tape's start at -54.
  EXPECT_NEAR(Seconds(midi_.tones.at(0).due - started_).count(), 79 / 25.0, 0.003);
}

TEST_F(MtcFollowerTest, KeepsWaitingForATimeThatItCanUse) {
  // The first tape runs at another rate than the song. The second starts at 2460 s, past the
  // 2457.45 s that the highest song position, 16383 sixteenths of 0.15 s, can reach.
  for (const Tape& tape : {Tape{.fps = 25, .frames = 200}, Tape{.first_frame = 2460 * 30}}) {
    Roll(tape);
    EXPECT_FALSE(StartChasing());
    EXPECT_THAT(reports_, ElementsAre("3 0:0:0:0", "5 0:0:0:0"));
  }
}

TEST_F(MtcFollowerTest, SearchesAgainWhenTheMasterStopsBeforeTheStart) {
  Roll({.frames = 20});
  Roll({.first_frame = 600}, 3s);
  // The second tape is known at frame 604; two seconds on is 22.13 s, and the next sixteenth falls
  // at 22.2 s, tick 4440.
  EXPECT_EQ(StartChasing(), 4440u);
  EXPECT_THAT(reports_,
              ElementsAre("3 0:0:0:0", "5 0:0:0:0", "4 0:0:0:4", "5 0:0:0:0", "4 0:0:20:4"));
}

}  // namespace
}  // namespace test
