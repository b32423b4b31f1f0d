/*
 * Runs songs on a fake timer and compares when and where their messages come out. A test builds
 * streams, starts the song, moves the timer, then takes what was sent. A Sent() whose result is
 * unused empties the log, so that later checks see only what follows. Expected ticks assume the
 * default 5 ms tick: 600 ms a quarter at 120 ticks.
 */
#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

using SongClockTest = PlaybackTest;

TEST_F(SongClockTest, DoesNotDriftInAnHourOfTempoChanges) {
  constexpr uint32_t kSpacing = 331;
  Events events;
  std::vector<std::chrono::nanoseconds> expected;
  // The sum stays in microseconds times ticks and is divided once per event, so rounding cannot
  // build up in the expectation itself. The first step is 331 * 1,000,000, which puts the second
  // event at 2,758,333,333 ns.
  for (int64_t time = 0; expected.empty() || expected.back() < 1h;) {
    const uint32_t tick = events.size() * kSpacing;
    const int64_t tempo = 6000 + events.size() * 1237 % 12000;
    SEQINSTEMPO(song_, tick, tempo);
    events.push_back(EventRecord::Make(tick, 0xC0));
    expected.emplace_back(time * 1000 / kDefaultPpq);
    time += kSpacing * ((6'000'000'000 + tempo / 2) / tempo);
  }
  AddStream(song_, events);
  Start();
  Sent();
  // The stall falls between two long advances that together pass the hour, so all events come due
  // and those after it must still carry exact due times.
  timer_.Advance(30min);
  timer_.Stall(700ms);
  timer_.Advance(31min);

  const auto sent = midi_.Mapper().TakeMessages();
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t index = 0; index < sent.size(); ++index) {
    ASSERT_LE(std::chrono::abs(sent[index].due - started_ - expected[index]), 1ns) << index;
  }
}

TEST_F(SongClockTest, KeepsTheTempoAtAnyResolutionPeriodAndRatio) {
  const struct {
    const char* options;
    uint16_t ratio_index;
    std::chrono::milliseconds quarter;
  } cases[] = {{"Timebase=24", 1, 600ms},
               {"Timebase=480\nTimerPeriod=70", 1, 600ms},
               {"TimerPeriod=0", 0, 1200ms},
               {"", 2, 300ms}};
  for (const auto& [options, ratio_index, quarter] : cases) {
    Configure(options);
    // Ten quarters whatever the resolution, so one expected duration serves all rows; ratio 0
    // doubles it and ratio 2 halves it.
    AddStream(song_, {EventRecord::Make(10 * SEQGETPPQ(song_), 0xC0)});
    SEQSELECTTEMPORATIO(song_, ratio_index);
    Start();
    Sent();
    PlayToEnd();
    EXPECT_EQ(midi_.Mapper().TakeMessages().at(0).due - started_, 10 * quarter) << options;
  }
}

TEST_F(SongClockTest, FollowsTempoEditsOfThePlayingSongOnly) {
  const HSEQ other = SEQCREATESEQ(0, 0);
  AddStream(song_, {EventRecord::Make(100, 0xC0), EventRecord::Make(200, 0xC0),
                    EventRecord::Make(300, 0xC0)});
  Start();
  SEQSELECTTEMPORATIO(other, 0);
  SEQSETTEMPO(other, 0, 5000);
  RunThrough(50);
  // These edits land ahead of the playing position. Ticks 100 to 200 at double tempo last 50
  // default ticks, and 200 to 300 at half tempo last 200, hence 150 and 350.
  SEQINSTEMPO(song_, 100, 20000);
  SEQINSTEMPO(song_, 200, 5000);
  PlayToEnd();
  EXPECT_THAT(Timed("C"), ElementsAre("100: C0 00", "150: C0 00", "350: C0 00"));
}

TEST_F(SongClockTest, StopsWithNowAtTheLastTickAndPlaysNothingMore) {
  AddStream(song_, {Note(0, 60, 500), Note(14, 61)});
  Set(ZeroControllers, true);
  Start();
  RunThrough(13);
  Sent();
  ASSERT_TRUE(SEQSTOP());
  EXPECT_EQ(SEQGETNOW(song_), 13u);
  EXPECT_EQ(Sent(), Texts{"90 3C 00"} + OnEveryChannel({"Bn 7B 00"}) +
                        OnEveryChannel({"En 00 40", "Bn 01 00", "Bn 40 00", "Bn 79 00"}));
  EXPECT_FALSE(SEQSTOP());
  timer_.Advance(1s);
  EXPECT_EQ(SEQGETNOW(song_), 13u);
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(SongClockTest, SendsPositionStartClockAndStopToTheSyncPort) {
  LoopbackOutput& drums = midi_.AddOutput("Drums");
  Configure("SyncOutputPort=2\nSendLocalOff=0", {platform::kMidiMapperName, "Drums"});
  AddStream(song_, {Note(5000, 60)});
  Set(SyncOut, true);
  timer_.Advance(48ms);
  EXPECT_THAT(drums.Take(), ElementsAre("F8", "F8")) << "also while stopped";

  // Position counts sixteenths, 30 ticks each, so 3910 is rounded down to 3900. That is position
  // 130, sent as two 7-bit bytes, low one first: 02 01.
  SEQSETNOW(song_, 130 * 30 + 10);
  uint32_t position = 0;
  ASSERT_TRUE(SEQSTART(nullptr, &position));
  EXPECT_EQ(position, 130u * 30);
  timer_.Advance(50ms);
  SEQSTOP();
  EXPECT_EQ(drums.Take(),
            (Texts{"F2 02 01", "FB", "F8", "F8", "F8", "FC"} + OnEveryChannel({"Bn 7B 00"})));

  Set(SendContinue, false);
  Set(SppLocateDelay, 10);
  Start();
  EXPECT_EQ(timer_.Now() - started_, 540ms);
  EXPECT_EQ(drums.Take().back(), "FA");
  EXPECT_THAT(Timed("F"), IsEmpty());
}

TEST_F(SongClockTest, LoopsWithoutAGapOrAnExtraClock) {
  AddStream(song_, {Note(120, 60, 1000), Note(359, 61, 0), Note(360, 62)});
  // The end tick is exclusive: the note at 360 stays silent, and the long note is released just
  // before it is struck again at 240.
  SetLoop(120, 360);
  SEQSETNOW(song_, 120);
  Start();
  RunThrough(480);
  EXPECT_THAT(Timed(), ElementsAre("0: 90 3C 64", "239: 90 3D 64", "239: 90 3D 00", "240: 90 3C 00",
                                   "240: 90 3C 64", "479: 90 3D 64", "479: 90 3D 00",
                                   "480: 90 3C 00", "480: 90 3C 64"));
  Set(SyncOut, true);
  RunThrough(960);
  EXPECT_EQ(Timed("F8").size(), 4u * kClocksPerQuarter);
}

TEST_F(SongClockTest, StopsAtTheStopPointWhenTheLoopIsTooShort) {
  AddStream(song_, {Note(238, 60), Note(239, 61)});
  // A loop of 239 ticks is refused where 240 ticks repeat. The sounding note is released when
  // SEQIDLE notices the end, after 5 s or 1000 ticks.
  SetLoop(0, 239);
  Start();
  timer_.Advance(5s);
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
  EXPECT_EQ(SEQGETNOW(song_), 239u);
  EXPECT_THAT(Timed(), ElementsAre("238: 90 3C 64", "1000: 90 3C 00"));
}

}  // namespace
}  // namespace test
