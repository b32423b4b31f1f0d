/*
 * Checks playback and recording that an outside MIDI clock drives. StartOn makes the song follow
 * the clock and lets the master's bytes arrive while SEQSTART waits; the tests then feed more
 * bytes, move the timer and compare what was sent or recorded. With 120 ticks and 24 clocks to a
 * quarter note, a clock is worth five ticks.
 */
#include <fmt/format.h>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

class MidiClockFollowerTest : public PlaybackTest {
 protected:
  // Answers the start position.
  uint32_t StartOn(const std::string& from_master) {
    SEQSETSRCCLOCK(song_, SourceClock::MidiClock);
    SEQSETPLAYINGSEQ(song_);
    // Scheduled beforehand, because SEQSTART blocks until the master starts and the bytes have to
    // come in during that wait.
    timer_.After(100ms, [=, this] { midi_.Keyboard().Play(from_master); });
    uint32_t position = UINT32_MAX;
    EXPECT_TRUE(SEQSTART(nullptr, &position));
    return position;
  }

  static std::string Clocks(int count) {
    std::string hex;
    while (count-- > 0) hex += " F8 ";
    return hex;
  }
};

TEST_F(MidiClockFollowerTest, RecordsInTheMastersTimeAndStopsWithIt) {
  SEQRECORD(true);
  // Song position 4 is four sixteenths of 30 ticks, so 120. The first clock marks that tick
  // itself, hence 25 clocks reach 240, and 12 more give the length of 60.
  EXPECT_EQ(StartOn("FC F2 04 00 FB" + Clocks(25) + "90 3C 64" + Clocks(12) + "80 3C 00 FC"), 120u);
  PlayToEnd();
  EXPECT_THAT(EventsOf(CollectTakes().at(0)), ElementsAre(Note(240, 60, 60)));
}

TEST_F(MidiClockFollowerTest, MovesOnlyWithTheClocksAfterAStart) {
  AddStream(song_, {EventRecord::Make(0, 0xC0, 1), EventRecord::Make(14, 0xC0, 2),
                    EventRecord::Make(15, 0xC0, 3)});
  Set(SyncOut, true);
  SEQSETNOW(song_, 500);
  EXPECT_EQ(StartOn("F8 F8 FC FA"), 0u);
  EXPECT_EQ(RunFor(1s), IdleResult::Nothing) << "the Stop came before the Start";
  EXPECT_THAT(Sent(), IsEmpty());

  // A Start or a song position in mid-run moves nothing. The third clock stands for tick 10 and
  // opens ticks 10 to 14, so the event at 14 goes out and the one at 15 does not.
  Press("F8 F8 FA F2 10 00 F8");
  EXPECT_THAT(Sent(), ElementsAre("C0 01", "C0 02"));
  Press("FC F8");
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);
  EXPECT_EQ(SEQGETNOW(song_), 14u);
  EXPECT_EQ(Sent(), OnEveryChannel({"Bn 7B 00"}));
}

TEST_F(MidiClockFollowerTest, PlaysAtTheMomentsTheClocksArrived) {
  AddStream(song_, {EventRecord::Make(0, 0xC0, 1), EventRecord::Make(20, 0xC0, 2),
                    EventRecord::Make(30, 0xC0, 3)});
  StartOn("FA");
  Sent();
  // A master at 125 BPM, whose clocks reach us in one burst.
  const platform::TimePoint from = timer_.Now() + 1ms;
  // Clocks 20 ms apart make a tick 4 ms long: tick 20 is due at 80 ms, where the song's own tempo
  // would give 100 ms.
  for (int clock = 0; clock < 8; ++clock) midi_.Keyboard().Play("F8", from + clock * 20ms);
  timer_.Advance(200ms);
  Texts played;
  for (const auto& [bytes, due] : midi_.Mapper().TakeMessages()) {
    played.push_back(fmt::format("{}: {}", (due - from) / 1ms, ToHex(bytes)));
  }
  EXPECT_THAT(played, ElementsAre("0: C0 01", "80: C0 02", "120: C0 03"));
}

TEST_F(MidiClockFollowerTest, ChasesToWhereTheMasterContinues) {
  const HSTREAM track = AddStream(song_, {Controller(10, 1, 5), EventRecord::Make(60, 0xC0, 1),
                                          EventRecord::Make(120, 0xC0, 2)});
  SEQSETSTREAMPARAM(track, StreamVolume, 9);
  Set(SearchBack, true);
  const std::pair<const char*, Texts> cases[] = {
      {"FB F8", {"B0 07 09", "B0 01 05", "C0 01"}},
      {"F2 04 00 FB F8", {"B0 07 09", "B0 07 09", "C0 01", "B0 01 05", "C0 02"}},
  };
  for (const auto& [from_master, expected] : cases) {
    // The second case moves the start to 120, so what it chases includes the patch at 60, which
    // the first case plays as an event.
    SEQSETNOW(song_, 60);
    Sent();
    StartOn(from_master);
    EXPECT_EQ(Sent(), expected) << from_master;
    SEQSTOP();
  }
}

}  // namespace
}  // namespace test
