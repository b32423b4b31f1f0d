/*
 * Plays bytes into loopback keyboards and checks what the engine makes of them: echoes on the
 * outputs, remote control commands, step recorded chords and takes. Press feeds bytes and lets the
 * engine handle them, while Sent and Posted return what has come out since they were last asked,
 * so a call to either also clears the ground for the next check. The last test feeds random bytes
 * and checks only that notes and buffers balance.
 */
#include <array>
#include <map>
#include <random>

#include <fmt/format.h>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr uintptr_t kWindow = 77;

class InputTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    host_.deliver_note = [](void* test, uintptr_t window, PostedNote note, uint16_t first,
                            uint32_t second) {
      EXPECT_EQ(window, kWindow);
      // The void pointer was made from an EngineTest pointer and has to go back through that type
      // before it becomes an InputTest.
      static_cast<InputTest*>(static_cast<EngineTest*>(test))
          ->posted_.push_back(note == PostedNote::RemoteControlNote
                                  ? fmt::format("key {}", first)
                                  : fmt::format("{} of {}", second, SEQSTREAMLEN(first)));
    };
    Configure("");
  }

  Texts Posted() {
    SEQDELIVERNOTES();
    return std::exchange(posted_, {});
  }

  Texts posted_;
};

TEST_F(InputTest, PutsMessagesTogetherAndAbsorbsTheRest) {
  // A status holds for the data that follows until another replaces it. F8, FE and F6 leave a
  // half-finished message as it is, while C0 discards the B0 01 before it, and D0 ends a dump that
  // has no F7.
  const std::pair<const char*, Texts> cases[] = {
      {"01 02", {}},
      {"B0 01 02 03 04 C1 05 06", {"B0 01 02", "B0 03 04", "C1 05", "C1 06"}},
      {"B0 01 F8 FE F6 02", {"B0 01 02"}},
      {"B0 01 C0 02", {"C0 02"}},
      {"F3 01 02 F2 01 02 F1 03 F4 05", {}},
      {"F0 41 01 02 F7 03 04 F0 7E 00 06 01 F7 05", {}},
      {"F0 7F 7F 01 D0 01", {"D0 01"}},
  };
  for (const auto& [bytes, echoed] : cases) {
    Press(bytes);
    EXPECT_EQ(Sent(), echoed) << bytes;
  }
}

TEST_F(InputTest, KeepsTheInputsApart) {
  LoopbackInput& pads = midi_.AddInput("Pads");
  Configure("", {platform::kMidiMapperName}, {LoopbackMidi::kKeyboardName, "Pads"});
  Press("B0 01");
  pads.Play("E1 02");
  Press("03");
  pads.Play("04");
  Press("");
  EXPECT_THAT(Sent(), ElementsAre("B0 01 03", "E1 02 04"));
}

TEST_F(InputTest, DropsWholeMessagesWhenFlooded) {
  for (int count = 0; count < 2000; ++count) midi_.Keyboard().Play("B0 01 02");
  Press("");
  // Of the 6000 bytes, 4096 fit, which is 1365 whole messages and a byte left over. Part of a
  // message there would upset the one after it.
  EXPECT_EQ(Sent(), Texts(4096 / 3, "B0 01 02"));
}

TEST_F(InputTest, EchoesWithTheThruSettings) {
  LoopbackOutput& second = midi_.AddOutput("Second");
  Configure("SendLocalOff=0", {platform::kMidiMapperName, "Second"});
  Set(ThruPort, 1);
  Set(ThruKeyOffset, 12);
  Set(ThruVelOffset, 100);
  Press("91 3C 40 A1 7F 01 B1 3C 40 81 3C 40");
  // In decimal, key 127 plus 12 is 139 and comes down an octave to 127, and velocity 64 plus 100
  // stops at 127. The release velocity is not changed.
  EXPECT_THAT(second.Take(), ElementsAre("91 48 7F", "A1 7F 01", "B1 3C 40", "81 48 40"));

  Set(LocalOnPort, 1);
  // Nothing is echoed that would reach the local on port with its channel unchanged, so only C1
  // 02, turned into C2 02, passes.
  Press("C1 01");
  Set(ThruChannel, 2);
  Press("C1 02 C2 03");
  Set(ThruMode, kThruNone);
  Press("C1 04");
  EXPECT_THAT(second.Take(), ElementsAre("C2 02"));
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(InputTest, ReleasesAHeldKeyWhereItsNoteWent) {
  Set(ThruChannel, 2);
  Press("90 3C 40 90 3E 40 90 40 40");
  Sent();
  Set(ThruChannel, 3);
  Set(ThruKeyOffset, 1);
  // Each held key remembers the channel and key it was echoed with. The first release therefore
  // goes to channel 2, and striking 3E again first ends its old note there, then starts 3F on
  // channel 3.
  Press("80 3C 10 90 3E 40");
  EXPECT_THAT(Sent(), ElementsAre("82 3C 10", "92 3E 00", "93 3F 40"));

  Set(ThruMode, kThruNone);
  Set(RecordChannels, 0);
  Press("90 3E 00 80 40 00 80 40 00");
  EXPECT_THAT(Sent(), ElementsAre("93 3F 00", "82 40 00"));
}

TEST_F(InputTest, TurnsKeysIntoCommandsWhileTheShiftKeyIsHeld) {
  SEQSETMIDIMACRO(kWindow, 36);
  StartRecording();
  Sent();
  // Key 24 is 36 in decimal, the shift key, and counts on channel 5 as well as on channel 0. Note,
  // key pressure and channel pressure messages are swallowed while it is held; the patch change
  // goes through.
  Press("95 24 40 90 3C 40 A0 3C 01 D0 01 80 3C 00 C0 01 90 24 00 90 3D 40");
  EXPECT_THAT(Posted(), ElementsAre("key 60"));
  EXPECT_THAT(Sent(), ElementsAre("C0 01", "90 3D 40"));
  EXPECT_EQ(SEQSTREAMLEN(SEQGETRECORDBUFFER()), 2u);

  SEQSETMIDIMACRO(kWindow, kControllerShiftKey + kSustainController);
  Press("B0 40 01 90 3E 40 B0 40 00 90 3F 40 B0 40 7F");
  SEQCLEARMIDIMACROSHIFT();
  Press("90 40 40");
  EXPECT_THAT(Posted(), ElementsAre("key 62"));
  EXPECT_THAT(Sent(), ElementsAre("90 3F 40", "90 40 40"));
}

TEST_F(InputTest, ForgetsTheShiftAndItsCommandsWhenRemoteControlIsSwitchedOff) {
  SEQSETMIDIMACRO(kWindow, 36);
  Press("90 24 40 90 3C 40");
  SEQSETMIDIMACRO(0, kNoShiftKey);
  Press("90 3D 40");
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_THAT(Sent(), ElementsAre("90 3D 40"));
}

TEST_F(InputTest, StepRecordsAChordAndReportsItWhenTheLastKeyGoesUp) {
  const HSTREAM buffer = SEQSTEPRECSETUP(song_, kWindow);
  ASSERT_NE(buffer, 0);
  EXPECT_FALSE(SEQSTEPRECSETUP(song_, kWindow));
  EXPECT_FALSE(SEQSTART(nullptr, nullptr));
  EXPECT_THAT(CollectTakes(), IsEmpty());

  // Notes that follow get the time 480 and the duration 30; velocity 0 keeps the one played, while
  // 99 further down replaces it.
  SEQSTEPRECPARAMS(480, 30, 0);
  Press("90 3C 10 90 40 20 90 43 30 80 3C 00 90 40 00");
  EXPECT_THAT(Posted(), IsEmpty());
  Press("80 43 00");
  EXPECT_THAT(Posted(), ElementsAre("3 of 3"));
  EXPECT_EQ(SEQSETRECCOUNT(5), 3u);
  EXPECT_EQ(SEQSETRECCOUNT(1), 1u);

  SEQSTEPRECPARAMS(600, 15, 99);
  Press("90 3E 10 80 3E 00");
  EXPECT_EQ(SEQRECCOUNT(), 2u);
  EXPECT_EQ(SEQSTEPRECTERM(), 2u);
  Press("90 3F 10 80 3F 00");
  EXPECT_THAT(Posted(), IsEmpty()) << "the window may be gone";
  EXPECT_THAT(StreamsOf(song_), ElementsAre(buffer));
  EXPECT_THAT(EventsOf(buffer), ElementsAre(Note(480, 60, 30, 16), Note(600, 62, 15, 99)));
  EXPECT_EQ(SEQRECCOUNT(), 0u);
}

TEST_F(InputTest, EndsStepRecordingWhenItsBufferOrSongGoes) {
  const HSEQ other = SEQCREATESEQ(0, 0);
  SEQDESTROYSTREAM(SEQSTEPRECSETUP(other, kWindow));
  Press("90 3C 10 80 3C 00");
  ASSERT_NE(SEQSTEPRECSETUP(other, kWindow), 0);
  SEQDESTROYSEQ(other);
  Press("90 3C 10 80 3C 00");
  EXPECT_THAT(Posted(), IsEmpty());
  EXPECT_TRUE(SEQSTART(nullptr, nullptr));
}

// Whatever a keyboard or a master sends, under whichever clock: every echoed note ends, and every
// record buffer is handed over.
TEST_F(InputTest, SurvivesAnyBytesUnderEveryClock) {
  std::mt19937 random(3);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  constexpr std::array kSystemBytes = {0xF1, 0xF2, 0xF8, 0xFA, 0xFB, 0xFC, 0xF0, 0xF7};
  const auto play_anything = [&] {
    std::vector<uint8_t> bytes(below(16));
    for (uint8_t& byte : bytes) {
      const int kind = below(10);
      byte = kind < 3 ? 0x80 + below(0x70) : kind < 4 ? kSystemBytes[below(8)] : below(0x80);
    }
    midi_.Keyboard().Feed(bytes);
    timer_.Advance(timer_.Period() * (1 + below(4)));
  };
  const StartWaitProc wait = WaitProc([&](StartWait, uint16_t, uint16_t) -> uint16_t {
    play_anything();
    // About one call in a hundred gives up the wait, since random bytes may never bring the
    // clock's start.
    return below(100) == 0;
  });

  int started = 0;
  for (int round = 0; round < 40; ++round) {
    Set(ThruMode, below(2));
    Set(ThruKeyOffset, below(30) - 15);
    Set(ThruChannel, below(17) - 1);
    SEQSETMIDIMACRO(kWindow, below(2) ? 60 + below(3) : 128 + 64);
    SetLoop(0, 240 + below(500));
    Set(MetroCountIn, below(2));
    SEQSETSRCCLOCK(song_, std::array{SourceClock::Internal, SourceClock::MidiClock,
                                     SourceClock::Smpte}[below(3)]);
    SEQSETPLAYINGSEQ(song_);
    SEQRECORD(below(2));
    if (SEQSTART(wait, nullptr)) ++started;
    for (int step = 0; step < 200 && !SEQEXPIRED(); ++step) {
      play_anything();
      if (below(30) == 0) SEQRECORD(below(2));
      if (below(50) == 0) SEQCANCELLOOPRECORDTAKE();
      SEQIDLE();
    }
    SEQSTOP();
    for (const HSTREAM take : CollectTakes()) SEQDESTROYSTREAM(take);
    // Every take has been collected and destroyed, so a stream still in the song is one that was
    // not handed over.
    ASSERT_THAT(StreamsOf(song_), IsEmpty()) << round;
  }
  Posted();
  EXPECT_GT(started, 10);

  const std::map<MidiBytes, int> sounding = StrikesLessReleases();
  // Each also holds for an empty map, so this makes sure that notes were echoed at all.
  EXPECT_GT(sounding.size(), 100u);
  EXPECT_THAT(sounding, testing::Each(testing::Pair(testing::_, 0)));
}

}  // namespace
}  // namespace test
