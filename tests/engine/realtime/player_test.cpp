/*
 * Checks what the player sends, and when, while the engine runs on its own clock. A typical test
 * builds tracks, starts the song, moves the simulated time on and compares the messages taken from
 * the output; Sent and Timed also empty that output, so each check sees what came since the last.
 * A tick lasts 5 ms and a measure has 480 ticks. Several tests edit or switch tracks between two
 * stretches of playback, to show that the player's place in a track survives it.
 */
#include <map>
#include <random>

#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using testing::IsEmpty;

using PlayerTest = PlaybackTest;

void Insert(HSTREAM stream, const EventRecord& event) {
  // Seeks to the first event later than the new one, so the new event goes behind those of the
  // same time and the track stays sorted.
  SEQSEEK(stream, SeekOrigin::Start, SEQEVTATTIMEGT(stream, event.Time()));
  SEQINSEVT(stream, &event);
}

void Delete(HSTREAM stream, uint32_t index) {
  SEQSEEK(stream, SeekOrigin::Start, index);
  SEQDELEVT(stream);
}

TEST_F(PlayerTest, PlaysATrackWithItsSettingsOnWhicheverPortItReducesTo) {
  const HSTREAM track = AddStream(song_, {Note(0, 120, 60, 100)});
  const std::pair<StreamParam, int> settings[] = {{StreamChannel, 2},    {StreamPatch, 5},
                                                  {StreamVolume, 100},   {StreamPan, 64},
                                                  {StreamKeyOffset, 13}, {StreamVelOffset, 50}};
  for (const auto& [id, value] : settings) SEQSETSTREAMPARAM(track, id, value);
  // Patch, volume and pan go out as soon as they are set, without playback.
  EXPECT_THAT(Sent(), ElementsAre("C2 05", "B2 07 64", "B2 0A 40"));

  for (const int port : {0, 2}) {
    SEQSETSTREAMPARAM(track, StreamPort, port);
    SEQREWIND(song_);
    Start();
    RunFor(298ms);
    // Key 120 + 13 = 133 is too high and comes down an octave to 121 (79). Velocity 100 + 50 stops
    // at 127. The length of 60 ticks is 300 ms, so the note still sounds at 298 ms.
    EXPECT_THAT(Sent(), ElementsAre("F2 00 00", "C2 05", "B2 07 64", "B2 0A 40", "92 79 7F"));
    EXPECT_EQ(RunFor(2ms), IdleResult::Ended);
    EXPECT_EQ(Sent(), Texts{"92 79 00"} + OnEveryChannel({"Bn 7B 00"}));
  }
}

TEST_F(PlayerTest, SendsEachKindOfEventWithinItsRanges) {
  const HSTREAM track =
      AddStream(song_, {Note(0, 2, 0, 10, 1), EventRecord::Make(0, 0xA1, 65, 9),
                        Controller(0, 7, 90), Controller(0, 10, 0xFF),
                        EventRecord::Make(0, 0xC3, 0x85, 1), EventRecord::Make(0, 0xD4, 6),
                        EventRecord::Make(0, 0xE5, 1, 2), EventRecord::Make(0, 0x42)});
  SEQSETSTREAMPARAM(track, StreamKeyOffset, -5);
  SEQSETSTREAMPARAM(track, StreamVelOffset, -50);
  SEQSETSTREAMPARAM(track, StreamRecController, 7);
  Start();
  timer_.Advance(2ms);
  // Key 2 - 5 = -3 goes up an octave to 9, and the aftertouch's key is shifted too, from 65 to 60.
  // Velocity 10 - 50 stops at 1, since a note-on with 0 would end the note. The event for
  // controller 7 and the one with status 0x42 send nothing.
  EXPECT_THAT(Sent(), ElementsAre("F2 00 00", "91 09 01", "91 09 00", "A1 3C 09", "B0 0A 7F",
                                  "C3 05", "D4 06", "E5 01 02"));
}

TEST_F(PlayerTest, EndsASoundingNoteBeforeItIsStruckAgain) {
  Configure("ForceNoteOff=1");
  AddStream(song_, {Note(0, 60, 20, 100, 2), Note(10, 60, 20, 90, 2)});
  Start();
  RunThrough(29);
  // The key is released at 10, before it is struck again. The first note's end at 20 then silences
  // it, which leaves the second note's end at 30 nothing to do.
  EXPECT_THAT(Timed(""), ElementsAre("0: F2 00 00", "0: 92 3C 64", "10: 92 3C 00", "10: 92 3C 5A",
                                     "20: 82 3C 40"));
  PlayToEnd();
  EXPECT_THAT(Timed("8"), IsEmpty());
}

TEST_F(PlayerTest, EndsANoteAtOnceWhenTooManySound) {
  Events chord;
  for (int note = 0; note < 256; ++note)
    chord.push_back(Note(0, note % 128, 300 - note, 1, note / 128));
  // The lengths run from 300 down to 45, so the 256th note is the last struck and also the
  // shortest.
  AddStream(song_, chord);
  Start();
  RunThrough(0);
  EXPECT_EQ(Sent().back(), "91 7F 00");

  PlayToEnd();
  const Texts ends = Timed();
  ASSERT_EQ(ends.size(), 255u);
  // The 255 others keep their full lengths, 46 to 300, and end in that order although they were
  // struck in the reverse one.
  for (int index = 0; index < 255; ++index) EXPECT_EQ(std::stoi(ends[index]), 46 + index);
}

TEST_F(PlayerTest, HonoursMuteArchiveAndTimeOffset) {
  const HSTREAM muted = AddStream(song_, {Note(0, 60, 0), Note(20, 61, 0)});
  SEQSETSTREAMPARAM(muted, StreamMute, true);
  SEQSETSTREAMPARAM(AddStream(song_, {Note(0, 62, 0)}), StreamArchive, true);
  SEQSETSTREAMPARAM(AddStream(song_, {Note(2, 63, 0), Note(30, 64, 0)}), StreamTimeOffset, -3);
  Start();
  RunThrough(10);
  // The loop count is refused while the song plays, whereas the mute may change.
  EXPECT_FALSE(SEQSETSTREAMPARAM(muted, StreamLoopCount, 4));
  SEQSETSTREAMPARAM(muted, StreamMute, false);
  PlayToEnd();
  // The offset moves the note at 2 to -1, before the start, so it is left out, and the one at 30
  // to 27. Of the muted track, the note at 20 is heard because the mute was lifted after tick 10.
  EXPECT_THAT(Timed(), ElementsAre("20: 90 3D 64", "20: 90 3D 00", "27: 90 40 64", "27: 90 40 00"));
}

TEST_F(PlayerTest, RepeatsALoopedTrackInWholeMeasuresFromAnyStart) {
  // The event at 700 lies in the second measure, so a pass is two measures long, 960 ticks, and
  // the repeats fall at 1660 and 2620. The expected times count from the start position: from 900,
  // the repeat at 1660 comes after 760.
  SEQSETSTREAMPARAM(AddStream(song_, {EventRecord::Make(700, 0xC0, 1)}), StreamLoopCount, 3);
  const std::pair<uint32_t, Texts> cases[] = {
      {0, {"700: C0 01", "1660: C0 01", "2620: C0 01"}},
      {900, {"760: C0 01", "1720: C0 01"}},  // After the last event of the first pass.
      {2700, {}},
      {9000, {}},
  };
  for (const auto& [start, expected] : cases) {
    SEQSETNOW(song_, start);
    Start();
    PlayToEnd();
    EXPECT_EQ(Timed("C"), expected) << start;
  }
}

TEST_F(PlayerTest, RepeatsAnEndlessTrackToTheEndOfTheSongOrWhileRecording) {
  SEQSETSTREAMPARAM(AddStream(song_, {EventRecord::Make(0, 0xC0)}), StreamLoopCount, kEndlessLoop);
  AddStream(song_, {Note(1000, 60)});
  Start();
  PlayToEnd();
  // The other track's note at 1000 keeps the song going past 960 but not to 1440.
  EXPECT_THAT(Timed("C"), ElementsAre("0: C0 00", "480: C0 00", "960: C0 00"));

  SEQREWIND(song_);
  StartRecording();
  EXPECT_EQ(RunThrough(2400), IdleResult::Nothing);
  // While recording, the song has no end of its own: 0, 480 and so on up to and including 2400
  // makes six.
  EXPECT_EQ(Timed("C").size(), 6u);
}

TEST_F(PlayerTest, ChasesTheLatestSettingsOnceAfterAMove) {
  AddStream(song_, {EventRecord::Make(0, 0xC0, 1), Controller(0, 10, 5), Controller(5, 7, 10),
                    Controller(6, 11, 9), Controller(30, 7, 30), Controller(40, 64, 127),
                    Controller(120, 7, 99)});
  const HSTREAM forced = AddStream(song_, {EventRecord::Make(10, 0xC5, 2), Controller(20, 7, 20, 5),
                                           EventRecord::Make(21, 0xE5, 3, 4)});
  SEQSETSTREAMPARAM(forced, StreamChannel, 0);
  SEQSETSTREAMPARAM(AddStream(song_, {Controller(50, 1, 1)}), StreamMute, true);
  Set(SearchBack, true);
  Set(SendSongPosition, false);
  SEQSETNOW(song_, 120);
  Start();
  // The latest setting wins across tracks that share a channel: patch 2 from tick 10 replaces
  // patch 1, and volume 30 from tick 30 replaces 10 and 20. The volume at 120 is left to playback,
  // and the muted track adds nothing. Controllers go out with the latest first.
  EXPECT_THAT(Sent(), ElementsAre("C0 02", "E0 03 04", "B0 40 7F", "B0 07 1E", "B0 0A 05"));

  SEQSTOP();
  Sent();
  Start();
  // Nothing has moved since the stop, so there is nothing to chase.
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(PlayerTest, FollowsEditsWithoutRepeatingOrSkipping) {
  const auto patch = [](uint32_t time) { return EventRecord::Make(time, 0xC0, time / 10); };
  const HSTREAM track = AddStream(song_, {patch(0), patch(10), patch(30), patch(60), patch(70)});
  Start();
  RunThrough(15);
  Delete(track, 2);  // The next to be played.
  RunThrough(25);
  Delete(track, 0);
  Insert(track, patch(20));  // Too late.
  Insert(track, patch(40));
  RunThrough(45);
  SEQDELETERANGE(track, 0, 2);
  RunThrough(65);
  // The events left at 40, 60 and 70 move to 50, 70 and 80. Playback stands at 65, so the patch
  // already heard at 60 is due once more at 70, while the one now at 50 stays behind.
  SEQDISPLACELATER(track, 0, 10);  // Brings 60 ahead again.
  PlayToEnd();
  EXPECT_THAT(Timed("C"), ElementsAre("0: C0 00", "10: C0 01", "40: C0 04", "60: C0 06",
                                      "70: C0 06", "80: C0 07"));
}

TEST_F(PlayerTest, GoesOnToTheNextPassWhenTheRestOfOneIsDeleted) {
  const HSTREAM track = AddStream(song_, {EventRecord::Make(0, 0xC0), Note(100, 60)});
  SEQSETSTREAMPARAM(track, StreamLoopCount, 2);
  Start();
  RunThrough(50);
  Delete(track, 1);
  PlayToEnd();
  // Without its note the first pass has nothing more to play, yet the second still waits for the
  // full measure.
  EXPECT_THAT(Timed("C"), ElementsAre("0: C0 00", "480: C0 00"));
}

TEST_F(PlayerTest, KeepsTimeWithoutAnOutputOrAfterItHasGone) {
  for (const bool has_output : {true, false}) {
    // The first round has an output that fails, the second has none at all.
    if (!has_output) Configure("", {});
    midi_.Mapper().gone = has_output;
    SEQSETSTREAMPARAM(AddStream(song_, {Note(0, 60, 120)}), StreamPatch, 1);
    Set(SearchBack, true);
    Start();
    EXPECT_FALSE(SEQTXMIDIMSG(3, 0, 0x90, 60, 100));
    EXPECT_FALSE(SEQSENDSYSXBANK(AddBank(song_, FromHex("F0 01 F7")), nullptr));
    PlayToEnd();
    // The note's 120 ticks still take their 600 ms, so the song's time does not depend on messages
    // getting through.
    EXPECT_EQ(timer_.Now() - started_, 600ms);
    EXPECT_THAT(Sent(), IsEmpty());
  }
}

TEST_F(PlayerTest, LeavesNoNoteHangingWhateverHappensDuringPlayback) {
  // The fixed seed lets the same build repeat a failing run.
  std::mt19937 random(7);
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  const auto any_note = [&] { return Note(below(900), 60 + below(6), below(400), 100, below(2)); };
  std::vector<HSTREAM> tracks(4);
  const std::function<void(HSTREAM&)> actions[] = {
      [&](HSTREAM track) { Insert(track, any_note()); },
      [&](HSTREAM track) { Delete(track, below(20)); },
      [&](HSTREAM track) { SEQDELETERANGE(track, below(20), below(20)); },
      [&](HSTREAM track) { SEQMOVEEVT(track, below(900)); },
      [&](HSTREAM track) { SEQSETSTREAMPARAM(track, StreamKeyOffset, below(9)); },
      [&](HSTREAM track) { SEQSETSTREAMPARAM(track, StreamChannel, below(40)); },
      [&](HSTREAM track) { SEQSETSTREAMPARAM(track, StreamPort, below(5)); },
      [&](HSTREAM& track) { SEQDESTROYSTREAM(std::exchange(track, 0)); },
      [&](HSTREAM) { SEQSETNOW(song_, below(900)); },
  };

  SetLoop(120, 840);
  std::map<MidiBytes, int> sounding;
  for (int round = 0; round < 20; ++round) {
    for (HSTREAM& track : tracks) {
      if (!track) track = AddStream(song_, {});
      for (int count = 0; count < 10; ++count) Insert(track, any_note());
    }
    Start();
    for (int step = 0; step < 40; ++step) {
      RunFor(below(40) * kTick);
      actions[below(std::size(actions))](tracks[below(tracks.size())]);
    }
    SEQSTOP();
    for (const auto& [bytes, due] : midi_.Mapper().TakeMessages()) {
      // Counts strikes against releases for each channel and key; a release is a note-on with
      // velocity 0. The map lives through all rounds, so a note left over from one would still
      // show in the next.
      if (bytes[0] >> 4 == 9) sounding[{bytes[0], bytes[1]}] += bytes[2] ? 1 : -1;
    }
    ASSERT_THAT(sounding, testing::Each(testing::Pair(testing::_, 0))) << round;
  }
  // Guards against a run that passes because hardly anything was played.
  EXPECT_GT(sounding.size(), 20u);
}

}  // namespace
}  // namespace test
