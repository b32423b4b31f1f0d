/*
 * Checks how incoming messages become takes: which are stored, at what time and length, and how
 * takes begin, end and are handed over. Input is played with the moment it arrived, the timer then
 * runs the engine's passes, and after a stop the takes are collected and compared event by event.
 * PressAt plays input close to its moment; ArrivalTest hands it over early, late or in pieces, so
 * that the stamp and the delivery differ. Ticks given to PressAt and RunThrough count from the
 * start and go on across loops, while the times in a take are song positions. A tick lasts 5 ms.
 */
#include <fmt/format.h>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

class RecorderTest : public PlaybackTest {
 protected:
  // At the moment that tick falls, a little before the pass that plays it.
  void PressAt(int tick, std::string_view hex) {
    const platform::TimePoint moment = started_ + tick * kTick;
    RunFor(moment - timer_.Now() - 1ms);
    midi_.Keyboard().Play(hex, moment);
    // Runs on to one period after the moment, so that the pass that handles the input is over when
    // this returns.
    timer_.Advance(moment + timer_.Period() - timer_.Now());
  }

  static std::vector<Events> Takes() {
    std::vector<Events> takes;
    for (const HSTREAM take : CollectTakes()) takes.push_back(EventsOf(take));
    return takes;
  }
};

TEST_F(RecorderTest, StoresWhatIsPlayedWithItsTimesAndLengths) {
  SEQSETNOW(song_, 600);
  StartRecording();
  EXPECT_THAT(StreamsOf(song_), IsEmpty()) << "the buffer is no track yet";
  // Of these, the note and the patch change are stored. All Notes Off, the song position and both
  // kinds of aftertouch leave no event.
  PressAt(10, "90 3C 64 C1 05 B0 7B 00 F2 01 01 A0 3C 10 D0 11");
  // Key 3C is struck again without a release, which ends its first note here: 300 - 10 = 290
  // ticks.
  PressAt(300, "90 3C 50");
  // The release of 3D has no note to end. The note on 40 is still held at the stop, which ends it
  // at tick 400 with a length of 80.
  PressAt(320, "80 3C 00 80 3D 00 E2 01 02 91 40 01");
  RunThrough(400);
  SEQSTOP();

  const std::vector<HSTREAM> takes = CollectTakes();
  ASSERT_EQ(takes, StreamsOf(song_));
  EXPECT_THAT(
      EventsOf(takes.at(0)),
      ElementsAre(Note(610, 60, 290), EventRecord::Make(610, 0xC1, 5), Note(900, 60, 20, 80),
                  EventRecord::Make(920, 0xE2, 1, 2), Note(920, 64, 80, 1, 1)));
  EXPECT_FALSE(SEQGETSTREAMPARAM(takes[0], StreamMute));
  EXPECT_FALSE(SEQGETSTREAMPARAM(takes[0], StreamArchive));
  // Takes are handed over once; a second collection finds none.
  EXPECT_THAT(CollectTakes(), IsEmpty());
}

TEST_F(RecorderTest, FiltersKindsOnlyForRecordingAndChannelsForThruToo) {
  Set(RecordFilterMask, 0x08);
  // Bit 1 alone lets the second channel in, so B0 is neither echoed nor stored. The patch change
  // on C1 passes to the thru, but the filter mask keeps it out of the take.
  Set(RecordChannels, 0x0002);
  StartRecording();
  Sent();
  PressAt(1, "B0 01 01 B1 01 02 C1 03");
  EXPECT_THAT(Sent(), ElementsAre("B1 01 02", "C1 03"));
  SEQSTOP();
  EXPECT_THAT(Takes(), ElementsAre(Events{Controller(1, 1, 2, 1)}));
}

TEST_F(RecorderTest, SaturatesLongNotesAndStillEndsThoseOfAFullBuffer) {
  Configure("RecordLengthDesired=1");
  StartRecording();
  PressAt(0, "90 3C 64");
  // More than the 1024 events that fit, so the buffer is full while the first note is still held.
  for (int count = 0; count < 1100; ++count) Press("B0 01 01");
  const EventRecord fader = Controller(0, 7, 1);
  EXPECT_FALSE(SEQRECORDEVENT(&fader));
  // The release needs no room of its own, as it fills in the length of a note already stored.
  // 70000 ticks are cut to kMaxDuration.
  PressAt(70000, "80 3C 00");
  SEQSTOP();
  const Events take = Takes().at(0);
  EXPECT_EQ(take.size(), 1024u);
  EXPECT_EQ(take[0], Note(0, 60, kMaxDuration));
}

TEST_F(RecorderTest, AcceptsOnlySomeBufferSizes) {
  // 3 and 256 both end up with 16384 events, while 2 is taken as it is.
  for (const auto& [length, capacity] : {std::pair(2, 2048), {3, 16384}, {256, 16384}}) {
    Configure("RecordLengthDesired=" + std::to_string(length));
    Start();
    int stored = 0;
    for (const EventRecord event = Note(0, 60); SEQRECORDEVENT(&event);) ++stored;
    EXPECT_EQ(stored, capacity);
  }
}

TEST_F(RecorderTest, PutsTheClientsEventsInTimeOrder) {
  StartRecording();
  PressAt(13, "C0 01");
  const EventRecord fader = Controller(999, 7, 1);
  EXPECT_TRUE(SEQRECORDEVENT(&fader));
  SEQSTOP();
  // The client's own time, 999, is replaced by the engine's, here 10. That is earlier than the
  // stamp of the message at 13, so the event is placed before it although it came later.
  EXPECT_THAT(Takes(), ElementsAre(Events{Controller(10, 7, 1), EventRecord::Make(13, 0xC0, 1)}));
}

TEST_F(RecorderTest, PunchesInAndOutAndEndsTheKeysHeldAcross) {
  // A late note, so that the song does not end while nothing is being recorded.
  AddStream(song_, {Note(5000, 1)});
  Start();
  PressAt(10, "90 3B 64");
  SEQRECORD(true);
  PressAt(20, "80 3B 00 90 3C 64");
  RunThrough(50);
  SEQRECORD(false);
  PressAt(60, "90 3D 64");
  SEQRECORD(true);
  PressAt(70, "90 3E 64");
  PressAt(80, "80 3C 00 80 3E 00");
  SEQRECORD(false);
  SEQSTOP();
  // Key 3B was struck before the first punch and 3D between the two, so neither is stored. Key 3C
  // is cut at the punch-out, 50 - 20 = 30, and its release at 80 finds nothing to end in the
  // second take.
  EXPECT_THAT(Takes(), ElementsAre(Events{Note(20, 60, 30)}, Events{Note(70, 62, 10)}));
}

TEST_F(RecorderTest, HandsOverAnEmptyTakeOnlyWhenItOverwrites) {
  for (const bool overwrite : {false, true}) {
    StartRecording();
    SEQSETSTREAMPARAM(SEQGETRECORDBUFFER(), StreamRecOverwrite, overwrite);
    SEQSTOP();
    EXPECT_EQ(CollectTakes().size(), overwrite ? 1u : 0u);
  }
}

TEST_F(RecorderTest, PlaysEachLoopTakeInThePassesAfterIt) {
  SetLoop(0, 240);
  Set(ThruChannel, 3);
  StartRecording();
  SEQSETSTREAMPARAM(SEQGETRECORDBUFFER(), StreamRecOverwrite, true);
  // Held over the loop's end at 240, which cuts it to 40 ticks; the release in the next pass adds
  // nothing.
  PressAt(200, "90 3C 64");
  SEQSETRECORDBUFFERPARAMS(9, 0, 0);
  PressAt(250, "80 3C 00 C0 01");
  RunThrough(481);
  Sent();
  RunThrough(720);
  // The third pass starts at 480. It plays the second take's patch at 480 + 10 and the first
  // take's note at 480 + 200, ended by the loop at 720. Both sound on the thru channel 3, though
  // they are stored on channel 0.
  EXPECT_THAT(Timed(""), ElementsAre("490: C3 01", "680: 93 3C 64", "720: 93 3C 00"));
  SEQSTOP();

  const std::vector<HSTREAM> takes = CollectTakes();
  ASSERT_EQ(takes.size(), 2u);
  EXPECT_THAT(EventsOf(takes[0]), ElementsAre(Note(200, 60, 40)));
  EXPECT_EQ(SEQGETSTREAMPARAM(takes[0], StreamRecEnd), 240);
  EXPECT_THAT(EventsOf(takes[1]), ElementsAre(EventRecord::Make(10, 0xC0, 1)));
  for (const HSTREAM take : takes) EXPECT_EQ(SEQGETSTREAMPARAM(take, StreamTrackNumber), 9);
}

TEST_F(RecorderTest, SilencesAndDropsARejectedTake) {
  SetLoop(0, 240);
  StartRecording();
  PressAt(100, "C0 01");
  // Refused in the first pass, when no take has been completed yet.
  EXPECT_FALSE(SEQCANCELLOOPRECORDTAKE());
  RunThrough(250);
  EXPECT_TRUE(SEQCANCELLOOPRECORDTAKE());
  Sent();
  // Covers ticks 340 and 580, where the rejected patch change would have sounded.
  RunThrough(700);
  EXPECT_THAT(Sent(), IsEmpty());
  SEQSTOP();
  EXPECT_THAT(CollectTakes(), IsEmpty());
}

TEST_F(RecorderTest, EndsTheRecordingAtALoopWithoutANextBufferAndKeepsTheTake) {
  // Together with the recording buffer these use up every stream, so no new buffer can be had when
  // the loop comes round.
  for (int track = 1; track < kMaxStreams; ++track) AddStream(song_, {});
  SetLoop(0, 240);
  StartRecording();
  PressAt(100, "C0 01");
  PressAt(300, "C0 02");
  SEQSTOP();
  // The message at 300 belongs to the second pass and is lost, while the first pass's take
  // remains.
  EXPECT_THAT(Takes(), ElementsAre(Events{EventRecord::Make(100, 0xC0, 1)}));
}

TEST_F(RecorderTest, SurvivesEditsOfItsBuffer) {
  StartRecording();
  const HSTREAM buffer = SEQGETRECORDBUFFER();
  PressAt(1, "90 3C 64 90 3D 64 90 3E 64");
  SEQDELETERANGE(buffer, 0, 2);
  PressAt(9, "80 3C 00 80 3D 00");
  // The two releases belong to deleted notes and must not touch the one that moved into their
  // place. It is still held, so its length is 0.
  EXPECT_THAT(EventsOf(buffer), ElementsAre(Note(1, 62, 0)));
  SEQDESTROYSTREAM(buffer);
  // The new track may get the place of the destroyed buffer; neither the pending release nor the
  // new note may end up in it.
  const HSTREAM same_slot = AddStream(song_, {});
  PressAt(20, "80 3E 00 90 3F 64");
  SEQSTOP();
  EXPECT_THAT(Takes(), IsEmpty());
  EXPECT_THAT(EventsOf(same_slot), IsEmpty());
}

TEST_F(RecorderTest, CountsInAndThenStartsOnTheBeat) {
  AddStream(song_, {EventRecord::Make(0, 0xC0)});
  SEQRECORD(true);
  // Set by hand before SEQSTART, so that the times below include the count-in.
  started_ = timer_.Now();
  timer_.After(1s, [&] { midi_.Keyboard().Play("B0 01 01"); });
  std::vector<int> beats;
  const auto wait = WaitProc([&](StartWait code, uint16_t beat, uint16_t) {
    EXPECT_EQ(code, StartWait::CountIn);
    if (beats.empty() || beats.back() != beat) beats.push_back(beat);
    // Longer than a beat of 600 ms, and yet the downbeat and the song's first event both stay at
    // tick 480, the end of four beats of 120.
    if (beat == 0) timer_.Advance(700ms);  // A busy client.
    return false;
  });
  ASSERT_TRUE(SEQSTART(wait, nullptr));
  EXPECT_THAT(beats, ElementsAre(4, 3, 2, 1, 0));
  EXPECT_THAT(Timed(""), testing::IsSupersetOf({"360: 99 2A 6E", "480: 99 2A 7F", "480: C0 00"}));
  SEQSTOP();
  // Played 1 s into a count-in of 2.4 s, the controller is kept and placed at the song's start.
  EXPECT_THAT(Takes(), ElementsAre(Events{Controller(0, 1, 1)}));
}

TEST_F(RecorderTest, CountsInForMoreTicksThanAWordHolds) {
  SEQSETPPQ(song_, 480);
  SEQSETMETER(song_, 0, 0, MakeMeter(6, 2));
  Set(MetroCountIn, 16);
  SEQRECORD(true);
  Start();
  // 16 measures of 6 beats at 480 ticks make 46080 ticks, more than a signed 16-bit number holds.
  // A beat still lasts 600 ms, as the finer resolution leaves the tempo alone.
  EXPECT_EQ(timer_.Now() - started_, 16 * 6 * 600ms);
}

TEST_F(RecorderTest, LeavesNothingBehindWhenTheCountInIsCancelled) {
  SEQRECORD(true);
  timer_.After(10ms, [&] { midi_.Keyboard().Play("C0 01"); });
  // Answering true cancels the start, here two beats before its end and after a patch change has
  // come in.
  EXPECT_FALSE(
      SEQSTART(WaitProc([](StartWait, uint16_t beat, uint16_t) { return beat == 2; }), nullptr));
  Sent();
  timer_.Advance(5s);
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_THAT(Takes(), IsEmpty());
  EXPECT_EQ(SEQGETNOW(song_), 0u);
  Start();
  // The start takes no time, so recording was switched off along with the count-in.
  EXPECT_EQ(timer_.Now(), started_);
}

TEST_F(RecorderTest, EndsAtTheStopPointWithoutChaining) {
  Set(StopAtEnabled, true);
  Set(StopAtTime, 100);
  SEQSETSTANDBYSEQ(SEQCREATESEQ(0, 0));
  StartRecording();
  EXPECT_EQ(RunThrough(99), IdleResult::Nothing);
  EXPECT_EQ(RunThrough(100), IdleResult::Ended);
}

TEST_F(RecorderTest, ASongWithATakeDoesNotChainBeforeThatIsHandedOver) {
  SEQSETSTANDBYSEQ(SEQCREATESEQ(0, 0));
  StartRecording();
  const EventRecord note = Note(0, 60);
  SEQRECORDEVENT(&note);
  SEQRECORD(false);
  // The song has run out, but the waiting take makes it end instead of going on to the standby
  // sequence.
  EXPECT_EQ(RunThrough(10), IdleResult::Ended);

  // Enumerating the takes hands them over, after which the switch below succeeds.
  const std::vector<HSTREAM> takes = Enumerated(SEQENUMRECORDSTREAMS);
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_EQ(EventsOf(takes[0]), Events{note});
  Start();
  EXPECT_TRUE(SEQSWITCHTOSTANDBYSEQ());
}

// A device that hands over what came in during a period all at once, each message stamped with the
// moment it arrived, as a JACK server does.
class ArrivalTest : public RecorderTest {
 protected:
  void SetUp() override {
    RecorderTest::SetUp();
    Set(ThruChannel, 5);
  }

  // Delivers now what arrives at the given ticks (in fifths of a tick) after `from`.
  void Deliver(platform::TimePoint from,
               std::initializer_list<std::pair<int, const char*>> played) {
    // A fifth of a tick is 1 ms.
    for (const auto& [fifths, hex] : played) midi_.Keyboard().Play(hex, from + fifths * kTick / 5);
  }

  platform::TimePoint Tick(int tick) const { return started_ + tick * kTick; }

  // The echoes, as "milliseconds after the first: bytes".
  Texts Echoes() {
    Texts texts;
    std::optional<platform::TimePoint> first;
    for (const SentMessage& message : midi_.Mapper().TakeMessages()) {
      // The thru channel 5 marks the echoes; whatever else was sent is left out.
      if ((message.bytes[0] & 0x0F) != 5) continue;
      if (!first) first = message.due;
      texts.push_back(fmt::format("{}: {}", (message.due - *first) / 1ms, ToHex(message.bytes)));
    }
    return texts;
  }
};

TEST_F(ArrivalTest, ABurstKeepsThePlayedSpacingInTheTakeAndTheThru) {
  StartRecording();
  RunFor(Tick(20) - timer_.Now() - 2ms);
  Sent();
  // A period of some 21 milliseconds, handed over at its start.
  Deliver(Tick(20), {{0, "90 3C 64"}, {3, "80 3C 00"}, {11, "90 3E 64"}, {21, "80 3E 00"}});
  RunThrough(30);
  EXPECT_THAT(Echoes(), ElementsAre("0: 95 3C 64", "3: 85 3C 00", "11: 95 3E 64", "21: 85 3E 00"));
  SEQSTOP();
  // 20.6 falls in tick 20, so the first note has length 0. The second runs from 22.2 to 24.2,
  // hence 22 with a length of 2, as whole ticks are counted.
  EXPECT_THAT(Takes(), ElementsAre(Events{Note(20, 60, 0), Note(22, 62, 2)}));
}

TEST_F(ArrivalTest, WhatArrivedBeforeTheLatestTicksBelongsToTheTickItArrivedIn) {
  StartRecording();
  RunThrough(40);
  // The device's thread was held up, and the timer has run on meanwhile.
  Deliver(Tick(37), {{2, "90 3C 64"}, {10, "80 3C 00"}});
  RunThrough(50);
  SEQSTOP();
  EXPECT_THAT(Takes(), ElementsAre(Events{Note(37, 60, 2)}));
}

TEST_F(ArrivalTest, AMessageCutAcrossPeriodsKeepsTheMomentOfItsFirstByte) {
  StartRecording();
  RunThrough(10);
  const MidiBytes first = {0x90, 0x3C}, rest = {0x64}, release = {0x3C, 0x00};
  midi_.Keyboard().Feed(first, Tick(12));
  midi_.Keyboard().Feed(rest, Tick(17));
  // Running status: the release has no status byte of its own and relies on the 0x90 sent at tick
  // 12.
  midi_.Keyboard().Feed(release, Tick(19));
  RunThrough(30);
  SEQSTOP();
  EXPECT_THAT(Takes(), ElementsAre(Events{Note(12, 60, 7)}));
}

TEST_F(ArrivalTest, TheCountInEndsForWhatArrivedAfterItsEnd) {
  Set(MetroCountIn, 1);
  SEQRECORD(true);
  started_ = timer_.Now();
  // Both are delivered during the count-in of 480 ticks. The first is stamped 479 and is moved to
  // the start; the second, at 481.4, came after the end and belongs to tick 1.
  timer_.After(478 * kTick, [&] { Deliver(Tick(479), {{0, "C0 01"}, {12, "C0 02"}}); });
  ASSERT_TRUE(SEQSTART(nullptr, nullptr));
  RunThrough(500);
  SEQSTOP();
  EXPECT_THAT(Takes(),
              ElementsAre(Events{EventRecord::Make(0, 0xC0, 1), EventRecord::Make(1, 0xC0, 2)}));
}

TEST_F(ArrivalTest, PunchesAndLoopsSortWhatArrivedByItsMoment) {
  SetLoop(0, 240);
  StartRecording();
  RunFor(Tick(238) - timer_.Now());
  // These arrive at 238, 239.8 and 240.2. The last is past the loop's end and so goes to position
  // 0 of the next take, although all three are delivered in the first pass.
  Deliver(Tick(238), {{0, "C0 01"}, {9, "C0 02"}, {11, "C0 03"}});
  RunThrough(300);
  // Handed over, but not yet handled, when the client punches: what arrived at that moment or
  // before is on the earlier side of it, what is still to arrive on the later side.
  Deliver(timer_.Now(), {{0, "C0 04"}, {1, "C0 05"}});
  // Patch 4 has the very moment of the punch and is kept, at 300 - 240 = 60; patch 5 comes 1 ms
  // later and is dropped.
  SEQRECORD(false);
  RunThrough(320);
  Deliver(timer_.Now(), {{0, "C0 06"}, {1, "C0 07"}});
  // Here it is the other way round: patch 6 is still before the punch-in, and patch 7 opens the
  // new take at 320 - 240 = 80.
  SEQRECORD(true);
  RunThrough(340);
  SEQSTOP();
  const auto program = [](uint32_t time, uint8_t number) {
    return EventRecord::Make(time, 0xC0, number);
  };
  // The take under way comes first.
  EXPECT_THAT(Takes(), ElementsAre(Events{program(80, 7)}, Events{program(238, 1), program(239, 2)},
                                   Events{program(0, 3), program(60, 4)}));
}

}  // namespace
}  // namespace test
