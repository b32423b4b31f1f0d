/*
 * Builds songs through the API, saves them with SEQSAVEMIDIFILE and compares the result with the
 * exact bytes expected, or loads it back and compares events. Expected files start with the
 * conductor track; kNewSongsMaps holds what an untouched song writes there, and kPort0 opens the
 * track of a stream on port 0. Further tests cover format 0, offsets and a save that fails.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "tests/engine/files/midi_file_fixture.h"

namespace test {
namespace {

// 4/4 in C at 100 beats per minute.
const std::string kNewSongsMaps = "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 09 27 C0 ";
const std::string kPort0 = "00 FF 21 01 00 ";

class MidiFileWriter : public SongFileTest {
 protected:
  // A bank is written at the start of the conductor track when it is sent automatically and has a
  // number of 0 or more. Other banks reach the file through the events that play them.
  void AddBank(int number, const char* hex, bool auto_send = false) {
    const HSYSX bank = SEQCREATESYSXBANK(song_);
    SEQSETSYSXBANKPARAM(bank, BankNumber, number);
    SEQSETSYSXBANKPARAM(bank, BankAutoSend, auto_send);
    ASSERT_EQ(SEQSYSXASC2BIN(bank, hex, nullptr), HexResult::Ok);
  }

  // The whole file for a song with default maps and a single stream, so a case has to state just
  // that stream's events.
  static std::string FileWithTrack(const std::string& events) {
    return MidiFile(1, 120, {kNewSongsMaps, kPort0 + events});
  }
};

TEST_F(MidiFileWriter, WritesTheConductorTrack) {
  SEQSETSEQPARAM(song_, SequenceParam::MediaPlayerMark, true);
  // Two messages in one bank become two F0 events, each with its own length.
  AddBank(3, "F0 41 F7 F0 42 43 F7", true);
  AddBank(-1, "F0 44 F7", true);
  AddBank(4, "F0 45 F7");
  SEQSETTEMPO(song_, 0, 12000);
  SEQINSMARKER(song_, "A", 480, false);
  // Locked to its time, so it has to be inserted before the tempo changes that move its tick.
  SEQINSMARKER(song_, "B", 1680, true);
  SEQINSTEMPO(song_, 480, 12050);
  SEQINSMETER(song_, 2, -3, kCommonTime);
  // Repeats the meter and key of measure 2, so nothing is written for it. Measure 4 changes the
  // meter but not the key, and only the meter appears.
  SEQINSMETER(song_, 3, -3, kCommonTime);
  SEQINSMETER(song_, 4, -3, MakeMeter(6, 3));
  SEQINSTEMPO(song_, 1440, 12000);

  uint32_t locked_tick = 0;
  SEQGETMARKERTIME(song_, 1, &locked_tick, nullptr);
  // The 960 ticks from 480 to 1440 now run at 120.50 instead of 120 BPM and take as long as 956
  // did before. The marker has to move 4 ticks on, from 1680 to 1684, to keep its time.
  ASSERT_EQ(locked_tick, 1684u);
  EXPECT_EQ(SaveMidi(song_),
            MidiFile(1, 120,
                     {"00 FF 7F 03 00 00 41 00 F0 02 41 F7 00 F0 03 42 43 F7 "
                      "00 FF 58 04 04 02 18 08 00 FF 59 02 00 00 00 FF 51 03 07 A1 20 "
                      "83 60 FF 59 02 FD 00 00 FF 51 03 07 99 05 00 FF 06 01 41 "
                      "87 40 FF 58 04 06 03 0C 08 00 FF 51 03 07 A1 20 81 74 FF 07 01 42"}));
}

TEST_F(MidiFileWriter, WritesTemposThatComeBackToTheHundredth) {
  for (const uint16_t tempo : {kMinTempo, uint16_t{8955}, uint16_t{10737}, kMaxTempo}) {
    SEQSETTEMPO(song_, 0, tempo);
    EXPECT_EQ(SEQGETTEMPO(LoadMidi(SaveMidi(song_)), 0), tempo);
  }
  SEQSETTEMPO(song_, 0, 10737);
  // 6000000000 / 10737 is 558815.3, rounded to 558815 or 08 86 DF.
  EXPECT_THAT(SaveMidi(song_), testing::HasSubstr("FF 51 03 08 86 DF"));
}

TEST_F(MidiFileWriter, WritesEveryStreamInTrackOrderWithItsSettings) {
  const HSTREAM forced = AddStream(song_, {Note(0, 60)}, 5);
  SEQSETSTREAMNAME(forced, "A");
  for (const auto& [id, value] : {std::pair{StreamPort, 2},
                                  {StreamChannel, 3},
                                  {StreamPatch, 4},
                                  {StreamVolume, 5},
                                  {StreamPan, 6},
                                  {StreamMute, 1},
                                  {StreamTimeOffset, 7}}) {
    SEQSETSTREAMPARAM(forced, id, value);
  }
  // With no channel of its own, the stream sends its patch on the channel of its first note, 7.
  // The stream with patch 9 has no notes to take a channel from, and no patch is written for it.
  const HSTREAM unforced = AddStream(song_, {TextEvent(1, "B"), Note(1, 60, 1, 100, 7)}, 2);
  SEQSETSTREAMPARAM(unforced, StreamPatch, 8);
  AddStream(song_, {}, 2);
  SEQSETSTREAMPARAM(AddStream(song_, {}, 0), StreamPatch, 9);

  // Track number 2 comes ahead of 5, although 5 was added first. Mute and time offset leave no
  // mark: the muted stream is written and its note stays at 0.
  EXPECT_EQ(
      SaveMidi(song_),
      MidiFile(1, 120,
               {kNewSongsMaps, kPort0, kPort0 + "00 C7 08 01 FF 01 01 42 00 97 3C 64 01 3C 00",
                "00 FF 21 01 02 00 FF 03 01 41 00 C3 04 00 B3 07 05 00 B3 0A 06 "
                "00 93 3C 64 3C 3C 00"}));
}

TEST_F(MidiFileWriter, WritesEventsWithTheirDeltasAndNoteOffs) {
  AddBank(1, "F0 41 F7");
  const uint8_t silent_kind = SEQREGISTEREVENTKIND(
      "Silent", [](KindMessage, EventRecord*, HFILE) -> uint16_t { return true; }, 0);
  const auto event = [](uint32_t time, uint8_t status, uint8_t data1 = 0, uint8_t data2 = 0) {
    return EventRecord::Make(time, status, data1, data2);
  };
  // A note of length 0 is given one tick. An off waits until the other events of its tick are out,
  // except when its own key starts again there: written after the new on, it would end the new
  // note. In the case of silent events, those at 1 to 5 write nothing, so the patch at 6 gets the
  // full delta of 6. Time never runs backwards: in the last case the note at 2 and its off at 5
  // both follow the event at 10 with delta 0.
  const std::tuple<const char*, Events, const char*> cases[] = {
      {"no length", {Note(0, 60, 0)}, "00 90 3C 64 01 3C 00"},
      {"an off follows the events of its tick",
       {Note(0, 60, 10), Note(10, 61, 5), Note(10, 60, 5, 100, 1)},
       "00 90 3C 64 0A 3D 64 00 91 3C 64 00 90 3C 00 05 3D 00 00 91 3C 00"},
      {"unless its key starts again",
       {Note(0, 59, 10), Note(0, 60, 10), event(10, 0xB0, 1, 2), Note(10, 60, 5)},
       "00 90 3B 64 00 3C 64 0A B0 01 02 00 90 3C 00 00 3C 64 00 3B 00 05 3C 00"},
      {"other kinds",
       {event(1, 0xA0, 1, 2), event(2, 0xC0, 3, 9), event(3, 0xD0, 4, 9),
        event(4, 0xE0, 0x85, 0x86)},
       "01 A0 01 02 01 C0 03 01 D0 04 01 E0 05 06"},
      {"sysx and texts cancel running status",
       {Note(0, 60, 2), event(1, kSysxStart, 1), TextEvent(3, "A"), Note(4, 60, 1)},
       "00 90 3C 64 01 F0 02 41 F7 01 90 3C 00 01 FF 01 01 41 01 90 3C 64 01 3C 00"},
      {"what writes nothing takes no time",
       {event(1, kSysxStart, 9), TextEvent(2, ""), event(3, 0x55), event(4, kMaxEventKinds),
        event(5, silent_kind), event(6, 0xC0, 1), event(kMaxTime, silent_kind)},
       "06 C0 01"},
      {"an off beyond the last time", {Note(kMaxTime, 60, 2)}, "87 FF FF 7F 90 3C 64 02 3C 00"},
      {"out of order",
       {event(10, 0xC0, 1), Note(2, 60, 3), event(11, 0xC0, 2)},
       "0A C0 01 00 90 3C 64 00 3C 00 01 C0 02"},
  };
  for (const auto& [name, events, track] : cases) {
    const HSTREAM stream = AddStream(song_, events);
    EXPECT_EQ(SaveMidi(song_), FileWithTrack(track)) << name;
    // Leaves the song empty, so the next case again writes a single track.
    SEQDESTROYSTREAM(stream);
  }
}

TEST_F(MidiFileWriter, EndsEveryNoteHoweverManySound) {
  Events notes;
  for (int note = 0; note < 1000; ++note) {
    // Note n ends at 3000 - n, so the last to start is the first to stop and all 1000 sound
    // together from 999 to 2001. Key and channel make a different pair for each note, so every off
    // has one possible partner.
    notes.push_back(Note(note, note % 128, 3000 - 2 * note, 100, note / 128));
  }
  AddStream(song_, notes);
  EXPECT_EQ(EventsOf(StreamsOf(LoadMidi(SaveMidi(song_))).at(0)), notes);
}

// A note that Velocity Scale has made silent.
TEST_F(MidiFileWriter, WritesNotesOfVelocity0AsTheQuietestThatSound) {
  const Events silent = {Note(0, 60, 10, 0)};
  AddStream(song_, silent);
  // On the wire an on with velocity 0 means off, so the note would vanish; it is written with
  // velocity 1.
  EXPECT_EQ(SaveMidi(song_), FileWithTrack("00 90 3C 01 0A 3C 00"));
  for (const int format : {0, 1}) {
    SEQSETSEQPARAM(song_, SequenceParam::MidiFileFormat, format);
    EXPECT_THAT(EventsOf(StreamsOf(LoadMidi(SaveMidi(song_))).at(0)),
                testing::ElementsAre(Note(0, 60, 10, 1)))
        << "format " << format;
  }
  // The native format has no such double meaning and keeps the 0.
  const HSEQ native = LoadHex(SEQLOADQUORVANEFILE, SaveHex(SEQSAVEQUORVANEFILE, song_));
  EXPECT_EQ(EventsOf(StreamsOf(native).at(0)), silent);
}

TEST_F(MidiFileWriter, AppliesKeyAndVelocityOffsetsToNotesOnly) {
  const HSTREAM stream = AddStream(song_, {Note(0, 100, 1), EventRecord::Make(2, 0xA0, 100, 100)});
  // Keys out of range move by octaves: 100 + 80 = 180 comes down to 108, and 100 - 101 = -1 goes
  // up to 11. Velocities are clamped to 1 and 127 instead. The key pressure event keeps its 64 64
  // throughout.
  const std::tuple<int, int, const char*> cases[] = {
      {12, 10, "70 6E 01 70"}, {80, 100, "6C 7F 01 6C"}, {-101, -100, "0B 01 01 0B"}};
  for (const auto& [key_offset, velocity_offset, bytes] : cases) {
    SEQSETSTREAMPARAM(stream, StreamKeyOffset, key_offset);
    SEQSETSTREAMPARAM(stream, StreamVelOffset, velocity_offset);
    EXPECT_EQ(SaveMidi(song_), FileWithTrack(std::string("00 90 ") + bytes + " 00 01 A0 64 64"));
  }
}

TEST_F(MidiFileWriter, MergesFormat0WithoutTouchingTheSong) {
  SEQSETSEQPARAM(song_, SequenceParam::MidiFileFormat, 0);
  SEQINSMARKER(song_, "M", 2, false);
  AddBank(0, "F0 41 F7");
  const Events events = {Note(0, 60, 2), TextEvent(2, "A"), EventRecord::Make(3, kSysxStart)};
  const HSTREAM forced = AddStream(song_, events, 1);
  SEQSETSTREAMPARAM(forced, StreamChannel, 1);
  SEQSETSTREAMPARAM(forced, StreamPatch, 5);
  SEQSETSTREAMPARAM(forced, StreamKeyOffset, 12);
  const HSTREAM unforced = AddStream(song_, {Note(0, 61, 1, 100, 4), Note(2, 60, 2, 100, 1)}, 0);
  SEQSETSTREAMPARAM(unforced, StreamPatch, 6);

  // At tick 2 key 60 of channel 1 ends in one stream and starts in the other. The off has to go
  // first, even though the two notes come from different streams.
  EXPECT_EQ(SaveMidi(song_),
            MidiFile(0, 120,
                     {kNewSongsMaps + "00 94 3D 64 00 C1 05 00 91 3C 64 01 94 3D 00 "
                                      "01 FF 06 01 4D 00 91 3C 00 00 3C 64 00 FF 01 01 41 "
                                      "01 F0 02 41 F7 01 91 3C 00"}));
  EXPECT_EQ(EventsOf(forced), events);
  EXPECT_EQ(StreamsOf(song_).size(), 2u);
  // One text remains, so the copy made for merging has released its own.
  EXPECT_EQ(TextKind::texts.size(), 1u);
}

TEST_F(MidiFileWriter, KeepsTheOldFileWhenAKindFails) {
  // Succeeds when merely queried and fails on the real write, so the error appears after the save
  // has begun.
  const uint8_t kind = SEQREGISTEREVENTKIND(
      "Broken",
      [](KindMessage, EventRecord*, HFILE file) -> uint16_t { return file == kQueryOnly; }, 0);
  AddStream(song_, {EventRecord::Make(0, kind)});
  EXPECT_FALSE(SEQSAVEMIDIFILE(song_, home_.Write("song.mid", "old").c_str(), nullptr));
  EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotWrite);
  EXPECT_EQ(home_.Read("song.mid"), "old");
}

}  // namespace
}  // namespace test
