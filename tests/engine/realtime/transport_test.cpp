/*
 * Drives the transport through starts, stops, chaining, deletion and callbacks, and checks the
 * results it reports and the messages it leaves behind. Advancing the timer only makes events due;
 * custom events and system exclusive banks are delivered by SEQIDLE, which also reports the end of
 * a run or a change of song. Several tests use the gap between the two to delete or stop something
 * that is already due. The last test mixes all of this at random and balances strikes against
 * releases.
 */
#include <algorithm>
#include <map>
#include <random>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::Contains;
using testing::ElementsAre;

// Adds a custom event kind whose procedure logs payloads, and a standby song to chain to. The
// procedure holds the fixture's address, so it must not be called after the test ends.
class TransportTest : public PlaybackTest {
 protected:
  // The payloads of its events that fall due end up in `played_`.
  uint8_t RegisterKind(uint32_t flags = 0) {
    const auto proc = [this](KindMessage message, EventRecord* event, HFILE) {
      if (message == KindMessage::Play) played_.push_back(event->Payload());
      // Runs after the payload is logged, so an event whose action stops the engine still counts
      // as played.
      if (message == KindMessage::Play && on_play_) on_play_();
      return true;
    };
    return SEQREGISTEREVENTKIND(
        "Cue", AsProcedure<uint16_t, KindMessage, EventRecord*, HFILE>(proc), flags);
  }

  HSEQ AddStandbySong() {
    const HSEQ standby = SEQCREATESEQ(0, 0);
    // Payload 2 tells this song's program change from that of the main song, which uses 1.
    AddStream(standby, {EventRecord::Make(10, 0xC0, 2)});
    SEQSETSTANDBYSEQ(standby);
    return standby;
  }

  std::vector<uint32_t> played_;
  std::function<void()> on_play_;
};

TEST_F(TransportTest, RefusesWhatARunDependsOn) {
  EXPECT_FALSE(SEQSETSRCCLOCK(song_, SourceClock{2}));
  EXPECT_FALSE(SEQSETPLAYINGSEQ(0));
  EXPECT_FALSE(SEQSWITCHTOSTANDBYSEQ());
  EXPECT_TRUE(SEQEXPIRED());
  Start();
  EXPECT_FALSE(SEQEXPIRED());
  EXPECT_FALSE(SEQSTART(nullptr, nullptr));
  EXPECT_FALSE(SEQSETPLAYINGSEQ(song_));
  EXPECT_FALSE(SEQSETSRCCLOCK(song_, SourceClock::Smpte));
  EXPECT_FALSE(SEQSTEPRECSETUP(song_, 1));
  EXPECT_EQ(SEQSLEEP(), SleepResult::Running);
  SEQSTOP();
  ASSERT_EQ(SEQSLEEP(), SleepResult::Asleep);
  // Sleep is refused during a run, and once asleep the engine refuses to start.
  EXPECT_FALSE(SEQSTART(nullptr, nullptr));
}

TEST_F(TransportTest, RewindsToTheMarkAndThenToTheTop) {
  Set(RewindToTime, 960);
  SEQSETNOW(song_, 5000);
  EXPECT_EQ(SEQREWIND(song_), 0u);
  Set(RewindToEnabled, true);
  // The rewind above left the song at 0, so this one moves forward to the mark. Being at the mark
  // already sends the next one to the top.
  EXPECT_EQ(SEQREWIND(song_), 960u);
  EXPECT_EQ(SEQREWIND(song_), 0u);
}

TEST_F(TransportTest, SendsSingleMessagesThatAreWellFormed) {
  LoopbackOutput& second = midi_.AddOutput("Second");
  Configure("SendLocalOff=0", {platform::kMidiMapperName, "Second"});
  EXPECT_FALSE(SEQTXMIDIMSG(0, 16, 0x90, 60, 100));
  EXPECT_FALSE(SEQTXMIDIMSG(0, 0, 0xF0, 0, 0));
  EXPECT_FALSE(SEQTXMIDIMSG(0, 0, 0x70, 0, 0));
  EXPECT_FALSE(SEQTXMIDIMSG(0, 0, 0x90, 128, 0));
  // A release with nothing sounding succeeds but sends nothing, which is why it is absent from
  // both logs.
  EXPECT_TRUE(SEQTXMIDIMSG(kAllPorts, kAllChannels, 0x80, 60, 0)) << "none of them sounds";
  EXPECT_TRUE(SEQTXMIDIMSG(kAllPorts, kAllChannels, 0x90, 60, 100));
  // With two outputs, port 3 lands on the second. The channel argument replaces the low four bits
  // of the status, turning E7 into E2.
  EXPECT_TRUE(SEQTXMIDIMSG(3, 2, 0xE7, 1, 2));
  EXPECT_EQ(Sent(), OnEveryChannel({"9n 3C 64"}));
  EXPECT_EQ(second.Take(), OnEveryChannel({"9n 3C 64"}) + Texts{"E2 01 02"});
}

TEST_F(TransportTest, DeliversTheLastBanksAndEventsBeforeTheEnd) {
  const uint8_t cue = RegisterKind();
  const uint8_t silent = RegisterKind(kKindNotPlayed);
  AddBank(song_, FromHex("F0 41 F7"), 7);
  // Bank 7 exists and bank 6 does not, so only one of the two bank events yields a message. The
  // kind registered as not played must not reach the procedure, or payload 1 would be logged.
  AddStream(song_, {EventRecord::Make(0, silent, 1), EventRecord::Make(10, cue, 2),
                    EventRecord::Make(10, 0xF0, 6), EventRecord::Make(10, 0xF0, 7)});
  Start();
  timer_.Advance(1s);
  // All events are long due by now, yet only the start position has gone out; the bank waits for
  // SEQIDLE and still precedes the notes-off of the end.
  EXPECT_THAT(Sent(), ElementsAre("F2 00 00"));
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
  EXPECT_EQ(Sent(), Texts{"F0 41 F7"} + OnEveryChannel({"Bn 7B 00"}));
  EXPECT_THAT(played_, ElementsAre(2));
}

TEST_F(TransportTest, NeverDeliversAnEventThatWasDeletedOrStopped) {
  const uint8_t cue = RegisterKind();
  const HSTREAM track =
      AddStream(song_, {EventRecord::Make(0, cue, 1), EventRecord::Make(0, cue, 2),
                        EventRecord::Make(30, cue, 4), Note(900, 60)});
  const HSTREAM doomed = AddStream(song_, {EventRecord::Make(0, cue, 3)});
  Start();
  timer_.Advance(2ms);
  // Cues 1, 2 and 3 are due but undelivered here. The range removes cue 1 and the destroyed stream
  // takes cue 3, leaving cue 2 for SEQIDLE.
  SEQDELETERANGE(track, 0, 1);
  SEQDESTROYSTREAM(doomed);
  SEQIDLE();
  timer_.Advance(60 * kTick);
  // Cue 4 is due at tick 30 but no SEQIDLE has run since, so stopping discards it; the restart
  // goes on from beyond it.
  SEQSTOP();
  Start();
  PlayToEnd();
  EXPECT_THAT(played_, ElementsAre(2));
}

TEST_F(TransportTest, PlaysASongThatUsesEveryStreamButCannotRecordIntoIt) {
  for (int track = 0; track < kMaxStreams; ++track) AddStream(song_, {EventRecord::Make(0, 0xC0)});
  Start();
  // The song holds all the streams there are, which leaves none for a take. Playing goes on
  // without a record buffer, but with recording requested the start is refused.
  EXPECT_EQ(SEQGETRECORDBUFFER(), 0);
  PlayToEnd();
  EXPECT_EQ(Timed("C").size(), 256u);
  SEQRECORD(true);
  EXPECT_FALSE(SEQSTART(nullptr, nullptr));
}

TEST_F(TransportTest, DoesNotRunOutOfStreamsWhenNobodyAsksForTheTakes) {
  // One run more than there are streams: if each unclaimed take kept its stream, the last start
  // would find none.
  for (int run = 0; run <= kMaxStreams; ++run) {
    StartRecording();
    SEQIDLE();
    ASSERT_TRUE(SEQSTOP());
  }
}

TEST_F(TransportTest, ChainsToTheStandbySong) {
  AddStream(song_, {EventRecord::Make(10, 0xC0, 1)});
  const HSEQ standby = AddStandbySong();
  // The standby song must start from the top despite this position; otherwise its event at tick 10
  // would be skipped.
  SEQSETNOW(standby, 500);
  AddBank(standby, FromHex("F0 01 F7"));
  SEQSETSYSXBANKPARAM(AddBank(standby, FromHex("F0 02 F7")), BankAutoSend, true);
  Start();
  EXPECT_EQ(RunFor(1s), IdleResult::StandbyStarted);
  EXPECT_EQ(RunFor(1s), IdleResult::Ended);
  const Texts stop = OnEveryChannel({"Bn 7B 00"});
  EXPECT_EQ(Sent(),
            (Texts{"F2 00 00", "C0 01"} + stop + Texts{"F0 02 F7", "F2 00 00", "C0 02"} + stop));
}

TEST_F(TransportTest, ReportsASwitchOnceThroughTheNextIdleCall) {
  Start();
  AddStandbySong();
  EXPECT_TRUE(SEQSWITCHTOSTANDBYSEQ());
  EXPECT_EQ(SEQIDLE(), IdleResult::StandbyStarted);
  EXPECT_EQ(SEQIDLE(), IdleResult::Nothing);
  // The first switch used up the standby song. No time passes in this test, so it is this failed
  // switch, not the song's length, that ends the run.
  EXPECT_FALSE(SEQSWITCHTOSTANDBYSEQ());
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
  EXPECT_EQ(SEQIDLE(), IdleResult::Nothing);
}

TEST_F(TransportTest, ReportsTheEndWhenTheWaitForAStandbySongIsCancelled) {
  SEQSETSRCCLOCK(AddStandbySong(), SourceClock::MidiClock);
  std::vector<StartWait> codes;
  const auto wait = WaitProc([&](StartWait code, uint16_t, uint16_t) {
    codes.push_back(code);
    // The wait is itself running inside SEQIDLE, so a nested call has to return without reporting
    // or starting anything.
    EXPECT_EQ(SEQIDLE(), IdleResult::Nothing);
    return codes.size() == 2;
  });
  ASSERT_TRUE(SEQSTART(wait, nullptr));
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
  EXPECT_THAT(codes, ElementsAre(StartWait::ForMidiClock, StartWait::KeepAlive));
  EXPECT_TRUE(SEQEXPIRED());
  // Cancelling leaves the original song as the playing one; the record buffer of a fresh start
  // shows which song that is.
  EXPECT_EQ(SequenceOf(SEQSTART(nullptr, nullptr) ? SEQGETRECORDBUFFER() : 0), song_);
}

TEST_F(TransportTest, EndsWhenThePlayingSongIsDestroyed) {
  AddStream(song_, {Note(0, 60, 900)});
  // With the standby song gone before the start, the run must finish as Ended and not try to chain
  // to a dead handle.
  SEQDESTROYSEQ(AddStandbySong());
  Start();
  RunThrough(10);
  SEQDESTROYSEQ(song_);
  EXPECT_THAT(Sent(), Contains("90 3C 00"));
  EXPECT_EQ(RunFor(1s), IdleResult::Ended);
  EXPECT_FALSE(SEQSTART(nullptr, nullptr));
}

TEST_F(TransportTest, SurvivesWhateverAProcedureDoesToTheEngine) {
  const std::function<void()> actions[] = {
      [] { SEQSTOP(); }, [&] { SEQDESTROYSEQ(song_); }, [] { SEQCLOSE(); },
      [&] { Reopen(); }, [] { SEQSTOP(), SEQSLEEP(); },
  };
  for (const auto& action : actions) {
    // An action may have closed the engine or destroyed the song, so each half of the pass sets up
    // afresh.
    Configure("");
    SEQRECORD(true);
    // The procedure returns false, so it does not ask to cancel; the start must fail because of
    // what the action did to the engine.
    EXPECT_FALSE(SEQSTART(WaitProc([&](auto...) { return action(), false; }), nullptr));
    EXPECT_TRUE(SEQEXPIRED());

    Configure("");
    const uint8_t cue = RegisterKind();
    AddStream(song_, {EventRecord::Make(0, cue, 1), EventRecord::Make(0, cue, 2)});
    on_play_ = action;
    played_.clear();
    Start();
    RunFor(1s);
    // Both cues fall due at tick 0, but the action taken in the first must keep the second from
    // being delivered.
    EXPECT_THAT(played_, ElementsAre(1));
  }
}

// Starts, stops, punches, loops, chains and step records in any order, with a key going down and up
// all the while: whatever sounded has ended once the transport and the key have.
TEST_F(TransportTest, LeavesNoNoteHangingWhateverTheTransportDoes) {
  // The fixed seed repeats the same draws from run to run, so a failure can be reproduced.
  std::mt19937 random(5);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const HSEQ other = SEQCREATESEQ(0, 0);
  for (const HSEQ song : {song_, other}) {
    for (int track = 0; track < 3; ++track) {
      Events events(30);
      for (EventRecord& note : events) note = Note(below(1500), 50 + below(20), below(300), 99);
      // Times were drawn at random, so the events are put in time order before they go into a
      // stream.
      std::ranges::sort(events, {}, &EventRecord::Time);
      SEQSETSTREAMPARAM(AddStream(song, events), StreamLoopCount, 1 + below(3));
    }
  }
  const std::function<void()> actions[] = {
      [&] { SEQSTART(nullptr, nullptr); },
      [&] {
        SEQSTART(WaitProc([&](auto...) -> uint16_t {
                   // The timer moves only when told to, so the wait advances it itself. About one
                   // call in nine cancels the start.
                   timer_.Advance(kTick);
                   return below(9) == 0;
                 }),
                 nullptr);
      },
      [&] { SEQSTOP(); },
      [&] { SEQRECORD(below(2)); },
      [&] { SEQSETNOW(song_, below(1500)); },
      [&] { SEQSETSTANDBYSEQ(below(2) ? other : 0); },
      [&] { SEQSWITCHTOSTANDBYSEQ(); },
      [&] { SEQSETPLAYINGSEQ(below(2) ? other : song_); },
      [&] { SetLoop(below(300), 240 + below(1200)); },
      [&] { Set(below(2) ? StopAtEnabled : AutoRestart, below(2)); },
      [&] { Set(below(2) ? MetroCountIn : MetroPlayback, below(2)); },
      [&] { Set(below(2) ? ZeroControllers : SearchBack, below(2)); },
      [&] { Set(ThruMode, below(2)); },
      [&] { SEQCANCELLOOPRECORDTAKE(); },
      [&] {
        // Destroying the takes gives their streams back, so thousands of steps do not exhaust
        // them.
        for (const HSTREAM take : CollectTakes()) SEQDESTROYSTREAM(take);
      },
      [&] { SEQSTEPRECSETUP(song_, 1); },
      [] { SEQSTEPRECTERM(); },
      [&] { SEQTXMIDIMSG(kAllPorts, kAllChannels, 0x90, 60, below(2) * 99); },
  };
  for (int step = 0; step < 3000; ++step) {
    if (below(4) == 0) actions[below(std::size(actions))]();
    Press(below(2) ? "90 3C 40" : "80 3C 00");
    RunFor(below(8) * timer_.Period());
  }
  // What can hold a note is ended in turn: the run, step recording, the held key and the note sent
  // directly. Skipping one could leave a strike without its release.
  SEQSTOP();
  SEQSTEPRECTERM();
  Press("80 3C 00");
  SEQTXMIDIMSG(kAllPorts, kAllChannels, 0x90, 60, 0);

  const std::map<MidiBytes, int> sounding = StrikesLessReleases();
  // Guards against an empty pass: the balance below would also hold if hardly anything had
  // sounded.
  EXPECT_GT(sounding.size(), 20u);
  EXPECT_THAT(sounding, testing::Each(testing::Pair(testing::_, 0)));
}

}  // namespace
}  // namespace test
