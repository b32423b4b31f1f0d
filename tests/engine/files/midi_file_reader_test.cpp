/*
 * Feeds hand-written MIDI files to SEQLOADMIDIFILE and checks the song that comes out. Most tests
 * build the bytes with MidiFile or LoadTrack, load them, and read back streams, events, parameters
 * and the tempo, meter and marker maps. In the hex strings each event begins with its delta time,
 * and a missing status byte means running status. Songs loaded in loops are destroyed again,
 * because sequence handles are few.
 */
#include <string>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/engine/files/midi_file_fixture.h"
#include "tests/support/song_markers.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using MidiFileReader = SongFileTest;

// A note whose end never comes gets the longest duration there is.
constexpr uint16_t kUnended = kMaxDuration;

// Leaves a space behind every copy, so the next piece of hex can follow directly.
std::string Repeated(std::string_view hex, int count) {
  std::string all;
  while (count-- > 0) all.append(hex).append(" ");
  return all;
}

std::vector<int> ParamOfEach(HSEQ song, StreamParam id) {
  std::vector<int> values;
  for (const HSTREAM stream : StreamsOf(song)) values.push_back(SEQGETSTREAMPARAM(stream, id));
  return values;
}

HSEQ LoadTrack(const std::string& events) {
  // The empty first track makes no stream, so the events under test land in the first stream and
  // not in the conductor track.
  return LoadMidi(MidiFile(1, 120, {"", events}));
}

Events EventsOfFirstStream(HSEQ song) {
  // When a load failed there is no stream, and at() throws instead of reading past the end.
  return EventsOf(StreamsOf(song).at(0));
}

TEST_F(MidiFileReader, ReadsAWholeSongAndConvertsAnOddDivision) {
  const HSEQ song = LoadMidi(
      MidiFile(1, 100,
               {"00 FF 51 03 07 A1 20 00 FF 58 04 03 02 18 08 00 FF 59 02 FD 00 82 2C FF 06 01 42",
                "00 FF 03 04 4C 65 61 64 00 FF 21 01 01 00 C2 05 00 B2 07 64 "
                "00 92 3C 40 64 3C 50 32 3C 00 32 3C 00"}));
  ASSERT_NE(song, 0);
  EXPECT_EQ(SEQGETSEQPARAM(song, SequenceParam::MidiFileFormat), 1);
  // Division 100 becomes 120, so times grow by 6/5. The marker's delta 82 2C is 2 * 128 + 44 = 300
  // and lands on 360, which is also where measure 2 begins in 3/4.
  EXPECT_EQ(SEQGETPPQ(song), 120);
  EXPECT_EQ(SEQGETTEMPO(song, 0), 12000);
  EXPECT_EQ(MeterWord(SEQGETMETER(song, 0)), MakeMeter(3, 2));
  EXPECT_EQ(KeyOf(SEQGETMETER(song, 0)), -3);
  EXPECT_EQ(MarkersOf(song), (Markers{{"B", 360}}));
  EXPECT_EQ(SEQMBT2TICK(song, 2, 1, 0), 360u);

  ASSERT_EQ(StreamsOf(song).size(), 1u);
  const HSTREAM lead = StreamsOf(song)[0];
  StreamParamBlock params;
  SEQGETSTREAMALLPARAMS(lead, &params);
  EXPECT_EQ(NameOf(lead), "Lead");
  EXPECT_THAT((std::vector<int>{params.track_number, params.mute, params.port, params.channel,
                                params.patch, params.volume, params.pan}),
              ElementsAre(0, 0, 1, 2, 5, 100, kUnset));
  // A note-off ends the latest note of its key. The notes start at 0 and 100 and the offs come at
  // 150 and 200, or 0, 120, 180 and 240 after scaling: the second note lasts 60 ticks and the
  // first 240.
  EXPECT_THAT(EventsOf(lead), ElementsAre(Note(0, 60, 240, 64, 2), Note(120, 60, 60, 80, 2)));
}

TEST_F(MidiFileReader, NumbersTheTracksByWhetherTheFirstOnePlays) {
  const std::string note = "00 90 3C 64 3C 3C 00";
  const HSEQ conducted = LoadMidi(MidiFile(1, 96, {"00 FF 51 03 07 A1 20", note, "", note}));
  EXPECT_EQ(SEQGETPPQ(conducted), 96);
  // A first track without notes takes no number. The empty track after it does, and becomes a
  // muted stream, so the track behind it keeps number 2.
  EXPECT_THAT(ParamOfEach(conducted, StreamTrackNumber), ElementsAre(0, 1, 2));
  EXPECT_THAT(ParamOfEach(conducted, StreamMute), ElementsAre(0, 1, 0));
  EXPECT_THAT(EventsOfFirstStream(conducted), ElementsAre(Note(0, 60)));

  const HSEQ playing = LoadMidi(MidiFile(1, 96, {note, "00 95 3C 64"}));
  // Here the first track plays and is number 0 itself.
  EXPECT_THAT(ParamOfEach(playing, StreamTrackNumber), ElementsAre(0, 1));
  EXPECT_THAT(ParamOfEach(playing, StreamChannel), ElementsAre(0, 5));
}

TEST_F(MidiFileReader, SplitsFormat0ByChannel) {
  const HSEQ song = LoadMidi(MidiFile(
      0, 120, {"00 FF 21 01 03 00 C9 05 00 90 3C 64 00 99 3C 64 0A 80 3C 40 0A 89 3C 40"}));
  EXPECT_EQ(SEQGETSEQPARAM(song, SequenceParam::MidiFileFormat), 0);
  // Each channel makes a stream whose number is the channel. Channel 9 comes first because its
  // patch change opens the track.
  EXPECT_THAT(ParamOfEach(song, StreamTrackNumber), ElementsAre(9, 0));
  EXPECT_THAT(ParamOfEach(song, StreamChannel), ElementsAre(9, 0));
  EXPECT_THAT(ParamOfEach(song, StreamPatch), ElementsAre(5, -1));
  // The track asks for port 3, but the split streams stay on port 0.
  EXPECT_THAT(ParamOfEach(song, StreamPort), ElementsAre(0, 0));
  // Both channels play key 60. The off at tick 10 belongs to channel 0 and must leave the note of
  // channel 9 sounding until 20.
  EXPECT_THAT(EventsOf(StreamsOf(song).at(0)), ElementsAre(Note(0, 60, 20, 100, 9)));
  EXPECT_THAT(EventsOf(StreamsOf(song).at(1)), ElementsAre(Note(0, 60, 10)));
}

TEST_F(MidiFileReader, TurnsChannelMessagesIntoEvents) {
  const auto event = [](uint32_t time, uint8_t status, uint8_t data1, uint8_t data2 = 0) {
    return EventRecord::Make(time, status, data1, data2);
  };
  // An off at the tick where its key starts again ends the older note, in whichever order the two
  // messages come. An off at the same tick as its on gives length 0, unless a later off ends the
  // note. In the too long case 84 80 05 is 4 * 16384 + 5 = 65541 ticks, which is cut to
  // kMaxDuration. In the high bits case BC and E4 lose their top bit and read as 3C and 64. In the
  // last case the deltas 20, 20, 10 and 10 add up to the 60 ticks of the note, with the status
  // still 90.
  const std::tuple<const char*, const char*, Events> cases[] = {
      {"repeated as off-on",
       "00 90 3C 64 0A 3C 00 00 3C 64 14 3C 00",
       {Note(0, 60, 10), Note(10, 60, 20)}},
      {"repeated as on-off",
       "00 90 3C 64 0A 3C 64 00 3C 00 14 3C 00",
       {Note(0, 60, 10), Note(10, 60, 20)}},
      {"no length", "05 90 3C 64 00 3C 64 00 3C 00", {Note(5, 60, kUnended), Note(5, 60, 0)}},
      {"off ahead of its on", "05 80 3C 40 00 90 3C 64", {Note(5, 60, 0)}},
      {"off ahead of a whole note", "00 80 3C 40 00 90 3C 64 3C 3C 00", {Note(0, 60)}},
      {"stray offs", "00 80 3C 40 05 90 3C 64 05 3D 00 00 81 3C 40", {Note(5, 60, kUnended)}},
      {"too long", "00 90 3C 64 84 80 05 3C 00", {Note(0, 60, kMaxDuration)}},
      {"too late",
       "FF FF FF 7F B0 01 02 FF FF FF FF FF 7F 01 03",
       {event(kMaxTime, 0xB0, 1, 2), event(kMaxTime, 0xB0, 1, 3)}},
      {"other kinds",
       "01 A0 3C 10 01 C0 05 01 D0 20 01 21 01 E0 01 40",
       {event(1, 0xA0, 60, 16), event(2, 0xC0, 5), event(3, 0xD0, 32), event(4, 0xD0, 33),
        event(5, 0xE0, 1, 64)}},
      {"high bits", "00 90 BC E4 3C 3C 80", {Note(0, 60)}},
      {"running status past other events",
       "00 90 3C 64 14 FF 60 01 00 14 F7 01 F8 0A F8 0A 3C 00",
       {Note(0, 60)}},
  };
  for (const auto& [name, track, expected] : cases) {
    const HSEQ song = LoadTrack(track);
    EXPECT_EQ(EventsOfFirstStream(song), expected) << name;
    SEQDESTROYSEQ(song);
  }
}

TEST_F(MidiFileReader, EndsAnyNumberOfNotesAtOnceButNoneOfAnotherTrack) {
  // The second track has 500 notes and 501 offs. The one left over must not reach back and end the
  // note of the first track, which therefore stays unended.
  const HSEQ song = LoadMidi(MidiFile(
      1, 120,
      {"00 90 3C 64", Repeated("00 90 3C 64", 500) + "3C 3C 00 " + Repeated("00 3C 00", 500)}));
  EXPECT_THAT(EventsOf(StreamsOf(song).at(0)), ElementsAre(Note(0, 60, kUnended)));
  EXPECT_EQ(EventsOf(StreamsOf(song).at(1)), Events(500, Note(0, 60)));
}

TEST_F(MidiFileReader, TakesOpeningSettingsOnlyFromATrackWithOneChannel) {
  // At tick 0 come patch 5, patch 6 and pan 32, then at tick 1 volume 100, all on channel 1.
  const std::string settings = "00 C1 05 00 C1 06 00 B1 0A 20 01 07 64";
  const HSEQ song = LoadMidi(MidiFile(1, 120, {"", settings, "00 C0 01 " + settings}));
  EXPECT_THAT(ParamOfEach(song, StreamChannel), ElementsAre(1, -1));
  EXPECT_THAT(ParamOfEach(song, StreamPatch), ElementsAre(5, -1));
  EXPECT_THAT(ParamOfEach(song, StreamPan), ElementsAre(32, -1));
  // The first patch and the pan become parameters. The second patch stays an event, since the
  // parameter is taken, and so does the volume, which comes after tick 0.
  EXPECT_THAT(EventsOfFirstStream(song),
              ElementsAre(EventRecord::Make(0, 0xC1, 6), EventRecord::Make(1, 0xB1, 7, 100)));
  // The leading C0 01 brings in a second channel, so nothing is lifted out and all five messages
  // remain.
  EXPECT_EQ(SEQSTREAMLEN(StreamsOf(song).at(1)), 5u);
}

TEST_F(MidiFileReader, LeavesAPatchBehindTheSelectionOfItsBank) {
  const HSEQ song =
      LoadMidi(MidiFile(1, 120, {"00 B0 00 08 00 C0 05 00 B0 07 64", "00 B1 00 00 00 C1 05"}));
  // A patch change picks from the bank selected before it. As a parameter it would lose its place
  // behind the selection of bank 8, so it stays an event; a selection of 0 doesn't hold it back.
  EXPECT_THAT(ParamOfEach(song, StreamPatch), ElementsAre(-1, 5));
  EXPECT_THAT(ParamOfEach(song, StreamVolume), ElementsAre(100, -1));
  EXPECT_THAT(EventsOfFirstStream(song),
              ElementsAre(EventRecord::Make(0, 0xB0, 0, 8), EventRecord::Make(0, 0xC0, 5)));
}

TEST_F(MidiFileReader, MergesTracksBeyondTheLastIntoOneWithTheirPort) {
  // These tracks fill every stream, so the two pushed below have to join existing ones.
  std::vector<std::string> tracks(kMaxStreams, "00 C0 01 0A 90 3C 64 3C 3C 00");
  tracks[3] = "00 FF 21 01 02 " + tracks[3];
  tracks.push_back("00 FF 03 01 41 00 FF 21 01 02 05 90 3D 64 3C 3D 00");
  tracks.push_back("05 91 3E 64 3C 3E 00");
  const auto streams = StreamsOf(LoadMidi(MidiFile(1, 120, tracks)));
  ASSERT_EQ(streams.size(), size_t{kMaxStreams});

  // The first extra track names port 2 and joins the stream with that port. Both use channel 0, so
  // the stream keeps its channel.
  EXPECT_THAT(EventsOf(streams[3]), ElementsAre(Note(5, 61), Note(10, 60)));
  EXPECT_EQ(SEQGETSTREAMPARAM(streams[3], StreamChannel), 0);
  // The second extra track has port 0 and goes to the last stream. With channels 0 and 1 together
  // no single channel fits, so the channel is unset and the patch parameter turns back into an
  // event at tick 0.
  EXPECT_THAT(EventsOf(streams.back()),
              ElementsAre(EventRecord::Make(0, 0xC0, 1), Note(5, 62, 60, 100, 1), Note(10, 60)));
  EXPECT_EQ(SEQGETSTREAMPARAM(streams.back(), StreamChannel), -1);
  EXPECT_EQ(SEQGETSTREAMPARAM(streams.back(), StreamPort), 0);
  EXPECT_EQ(NameOf(streams.back()), "");
}

TEST_F(MidiFileReader, ThinsOutMoreTemposThanTheMapHoldsAndKeepsTheTime) {
  constexpr int kSteps = 12'000;
  // A thousand ticks each of 100 and 120 BPM, then a slowing down in steps of one tick.
  std::string track = "87 68 FF 51 03 07 A1 20 87 67 FF 01 00";
  // Sum over all ticks of the microseconds per beat. Dividing it by the 24 ticks of a beat gives
  // microseconds.
  int64_t time = 1000 * 600'000 + 1000 * 500'000;
  for (int step = 0; step <= kSteps; ++step) {
    // Runs from 400000, which is 150 BPM, to 400000 + 50 * 12000 = 1000000, which is 60 BPM.
    const int microseconds = 400'000 + 50 * step;
    track += fmt::format(" 01 FF 51 03 {:02X} {:02X} {:02X}", microseconds >> 16,
                         microseconds >> 8 & 0xFF, microseconds & 0xFF);
    // The last tempo begins at the tick that is measured, so it adds no time.
    if (step < kSteps) time += microseconds;
  }
  const HSEQ song = LoadMidi(MidiFile(1, 24, {track}));
  EXPECT_GT(SEQGETTEMPOMAPLEN(song), 2000);
  EXPECT_EQ(SEQGETTEMPO(song, 999), kDefaultTempo);
  EXPECT_EQ(SEQGETTEMPO(song, 1999), 12000);
  EXPECT_EQ(SEQGETTEMPO(song, 2000 + kSteps), 6000);
  // 30 frames per second: the sum over 24 gives microseconds, and over a million seconds. Thinning
  // may move the end by one frame at most.
  EXPECT_NEAR(SEQTICK2FRAME(song, 2000 + kSteps), time * 30 / 24e6, 1);
}

TEST_F(MidiFileReader, ReadsMoreMetersThanTheMapHolds) {
  const std::string three_four = "48 FF 58 04 03 02 18 08 ";
  // Each delta 48 is 72 ticks, one 3/4 measure at 24 ticks per beat. Restating the same meter must
  // not use up the map, or the key of two sharps at the end would be lost.
  const HSEQ restated =
      LoadMidi(MidiFile(1, 24, {Repeated(three_four, 6000) + "48 FF 59 02 02 00"}));
  EXPECT_EQ(SEQGETMETER(restated, kMaxTime), 2u << 16 | MakeMeter(3, 2));

  // A 6/8 measure also has 72 ticks, so all 6000 changes fall on a measure line. The map stops at
  // 5041 entries and the track behind is still read.
  const HSEQ restless = LoadMidi(MidiFile(
      1, 24, {Repeated(three_four + "48 FF 58 04 06 03 0C 08", 3000), "00 90 3C 64 3C 3C 00"}));
  EXPECT_EQ(SEQGETMETERMAPLEN(restless), 5041);
  EXPECT_THAT(EventsOfFirstStream(restless), ElementsAre(Note(0, 60)));
}

TEST_F(MidiFileReader, RoundsAndClampsTempos) {
  // 07 99 05 is 497925 microseconds, and 60000000 / 497925 rounds to 120.50 BPM. A value of 0 has
  // no quotient and counts as the fastest tempo; 01 5F 90 is 90000, about 667 BPM, and is clamped.
  const std::pair<const char*, uint16_t> cases[] = {
      {"0A 2C 2B", 9000},      {"07 0A E2", 13000},     {"07 99 05", 12050},
      {"00 00 00", kMaxTempo}, {"01 5F 90", kMaxTempo}, {"FF FF FF", kMinTempo}};
  for (const auto& [microseconds, tempo] : cases) {
    const HSEQ song = LoadMidi(MidiFile(1, 120, {std::string("0A FF 51 03 ") + microseconds}));
    EXPECT_EQ(SEQGETTEMPO(song, 10), tempo) << microseconds;
    // The change sits at tick 10, so the tick before it still has the default.
    EXPECT_EQ(SEQGETTEMPO(song, 9), kDefaultTempo);
    SEQDESTROYSEQ(song);
  }
}

TEST_F(MidiFileReader, BuildsTheMapsFromTheFirstTrackAndPassesOverNonsense) {
  const HSEQ song = LoadMidi(
      MidiFile(1, 120,
               {"00 FF 59 02 02 FF "                             // A mode that does not exist.
                "83 61 FF 58 04 06 03 0C 08 "                    // One tick into measure 2.
                "00 FF 58 04 00 02 18 08 00 FF 58 02 04 C8 "     // No beats; beats of no length.
                "00 FF 51 02 07 A1 00 FF 58 01 03 00 FF 59 00 "  // Too short.
                "82 68 FF 59 02 40 00",                          // 64 sharps in measure 3.
                "00 FF 51 03 07 A1 20 00 FF 58 04 03 02 18 08 00 FF 59 02 01 00"}));
  // Entries at 0, 480 and 840. The meter read at tick 481 moves back to the start of its measure,
  // and the key read at 481 + 360 = 841 moves back to 840, one 6/8 measure later.
  EXPECT_EQ(SEQGETMETERMAPLEN(song), 3);
  EXPECT_EQ(SEQGETMETER(song, 479), 2u << 16 | kCommonTime);
  EXPECT_EQ(SEQGETMETER(song, 480), 2u << 16 | MakeMeter(6, 3));
  // The impossible key of 64 sharps is taken as no sharps at all, ending the two sharps from
  // before.
  EXPECT_EQ(SEQGETMETER(song, 840), MakeMeter(6, 3));
  // The tempo in the second track has no effect, nor have its meter and key.
  EXPECT_EQ(SEQGETTEMPO(song, kMaxTime), kDefaultTempo);
}

TEST_F(MidiFileReader, MakesMarkersNamesAndEventsOfTexts) {
  const HSEQ song = LoadMidi(
      MidiFile(1, 480,
               {"00 FF 7F 03 00 00 41 00 FF 03 01 41 8F 00 FF 07 08 6C 6F 63 6B 65 64 00 43",
                "00 FF 01 01 44 00 FF 01 01 45 0A FF 05 01 46 0A FF 01 01 47",
                "00 FF 01 01 44 0A FF 03 81 02 " + Repeated("48", 130)}));
  EXPECT_TRUE(SEQGETSEQPARAM(song, SequenceParam::MediaPlayerMark));
  // In the first track a name becomes a marker, and a cue point a locked one. 8F 00 is 15 * 128 =
  // 1920 ticks. The cue text is 8 bytes long but ends at its zero byte.
  EXPECT_EQ(MarkersOf(song), (Markers{{"A", 0}, {"locked", 1920}}));
  // Without a track name the first text at tick 0 serves as one. In the next track a real name
  // wins, even at tick 10 behind a text, and is cut to the longest length allowed.
  EXPECT_EQ(NameOf(StreamsOf(song).at(0)), "D");
  EXPECT_EQ(NameOf(StreamsOf(song).at(1)), std::string(kMaxStreamName, 'H'));

  std::vector<std::string> texts;
  for (const EventRecord& event : EventsOfFirstStream(song)) {
    EXPECT_EQ(event.status, text_kind_);
    texts.push_back(fmt::format("{}@{}", TextKind::TextOf(event), event.Time()));
  }
  // The text that became the name is not repeated as an event, and the lyric F is dropped.
  EXPECT_THAT(texts, ElementsAre("E@0", "G@20"));
}

TEST_F(MidiFileReader, GoesOnBehindAMetaEventThatItsKindLeftUnread) {
  // This kind accepts the meta event but reads none of its data. The two bytes 90 90 look like
  // status bytes and would derail the reader if it didn't skip them itself.
  const uint8_t kind = SEQREGISTEREVENTKIND(
      "Idle", [](KindMessage, EventRecord*, HFILE) -> uint16_t { return true; }, 0);
  EXPECT_THAT(EventsOfFirstStream(LoadTrack("05 FF 60 02 90 90 00 90 3C 64 3C 3C 00")),
              ElementsAre(EventRecord::Make(5, kind), Note(5, 60)));
}

TEST_F(MidiFileReader, MakesBanksOfSystemExclusiveMessages) {
  const HSEQ song = LoadMidi(
      MidiFile(1, 120, {"00 F0 02 41 F7 83 60 F0 01 42 0A F7 02 43 F7", "0A 90 3C 64 3C 3C 00"}));
  // The message at tick 0 becomes a bank without an event. The one at 480 is left open and joined
  // with its continuation at 490, but keeps the time of its start.
  EXPECT_THAT(EventsOfFirstStream(song),
              ElementsAre(Note(10, 60), EventRecord::Make(480, kSysxStart, 1)));
  EXPECT_THAT(SaveMidi(song), testing::AllOf(testing::HasSubstr("00 F0 02 41 F7 00 FF 58"),
                                             testing::HasSubstr("F0 03 42 43 F7")));

  const HSEQ one_track = LoadMidi(MidiFile(0, 120, {"00 F0 02 41 F7 0A 99 24 64 0A F0 02 42 F7"}));
  // Messages without a channel go to a stream with number 0, apart from the notes of channel 9.
  EXPECT_THAT(ParamOfEach(one_track, StreamTrackNumber), ElementsAre(9, 0));
  EXPECT_THAT(EventsOf(StreamsOf(one_track).at(1)),
              ElementsAre(EventRecord::Make(20, kSysxStart, 1)));
  EXPECT_THAT(SaveMidi(one_track), testing::HasSubstr("0A F0 02 42 F7"));

  const HSEQ crowded = LoadTrack(Repeated("01 F0 02 41 F7", kMaxSysxBanks + 2));
  // The messages start at tick 1 with bank 0, so bank 255 plays at 256. The two beyond the last
  // bank leave no event.
  EXPECT_EQ(EventsOfFirstStream(crowded).back(), EventRecord::Make(256, kSysxStart, 255));
}

TEST_F(MidiFileReader, EndsASystemExclusiveMessageThatTheFileLeavesOpen) {
  const HSEQ song =
      LoadTrack("00 F0 01 41 00 90 3C 64 3C 3C 00 00 F7 01 F8 01 F0 01 42 01 F0 01 43");
  // A note, the next F0 or the end of the track closes an open message. The F7 packet behind the
  // note therefore continues nothing and is dropped.
  EXPECT_THAT(EventsOfFirstStream(song),
              ElementsAre(Note(0, 60), EventRecord::Make(61, kSysxStart, 1),
                          EventRecord::Make(62, kSysxStart, 2)));
  EXPECT_THAT(SaveMidi(song), testing::AllOf(testing::HasSubstr("00 F0 02 41 F7 00 FF 58"),
                                             testing::HasSubstr("01 F0 02 42 F7 01 F0 02 43 F7")));
}

TEST_F(MidiFileReader, ToleratesForeignChunksPaddingAndAMissingEnd) {
  // The foreign chunk must not count as one of the two tracks. The first track has two bytes
  // behind its end event, the second has no end event, and the file ends in padding.
  const HSEQ song = LoadMidi(MidiHeader(1, 2, 120) + " 58 46 49 48 00 00 00 02 01 02" +
                             TrackChunk("00 90 3C 64 3C 3C 00 00 FF 2F 00 FF FF") +
                             TrackChunk("00 90 3D 64 3C 3D 00") + " 1A 1A");
  EXPECT_THAT(EventsOf(StreamsOf(song).at(0)), ElementsAre(Note(0, 60)));
  EXPECT_THAT(EventsOf(StreamsOf(song).at(1)), ElementsAre(Note(0, 61)));

  // The track breaks off after a delta or inside the end event; what was read before counts.
  for (const std::string cut_end : {"00", "00 FF 2F"}) {
    const HSEQ cut =
        LoadMidi(MidiHeader(1, 1, 120) + TrackChunk("00 90 3C 64 3C 3C 00 " + cut_end));
    EXPECT_THAT(EventsOfFirstStream(cut), ElementsAre(Note(0, 60))) << cut_end;
  }
}

TEST_F(MidiFileReader, RefusesBadFilesAndLeavesNothingBehind) {
  // The text has a payload by the time the fault is found.
  const auto ending_in = [](const std::string& events) {
    return MidiHeader(1, 2, 120) + TrackChunk("") + TrackChunk("01 FF 01 01 41 " + events);
  };
  // In the cut message case the 64 stands in the file but behind the end of the chunk, so reading
  // must stop at the chunk's length. The huge lengths must fail without first being taken at their
  // word, FF FF FF 7F being 268435455 bytes.
  const std::tuple<const char*, std::string, FileError> cases[] = {
      {"no header", "52 49 46 46 00", FileError::NotMidiFile},
      {"long header", "4D 54 68 64 00 00 00 08 00 00 00 00 00 60 00 00", FileError::NotMidiFile},
      {"format 2", MidiFile(2, 120, {""}), FileError::MidiFileFormat},
      {"division 0", MidiFile(1, 0, {""}), FileError::NotMidiFile},
      {"SMPTE division", MidiFile(1, 0xE728, {""}), FileError::NotMidiFile},
      {"cut header", "4D 54 68 64 00 00 00 06 00", FileError::CannotRead},
      {"missing track", MidiHeader(1, 2, 120) + TrackChunk(""), FileError::CannotRead},
      {"huge chunk", MidiHeader(1, 1, 120) + " 4D 54 72 6B FF FF FF FF 00 FF 2F 00",
       FileError::CannotRead},
      {"cut message", ending_in("00 90 3C") + " 64", FileError::CannotRead},
      {"no status", ending_in("00 3C 64"), FileError::CannotRead},
      {"huge meta", ending_in("00 FF 01 FF FF FF 7F 41"), FileError::CannotRead},
      {"huge sysx", ending_in("00 F0 FF FF FF 7F F7"), FileError::CannotRead},
  };
  for (const auto& [name, file, error] : cases) {
    EXPECT_EQ(LoadMidi(file), 0) << name;
    EXPECT_EQ(SEQGETFILEERROR(), error) << name;
  }
  EXPECT_EQ(SEQLOADMIDIFILE((home_ / "absent.mid").c_str(), 0), 0);
  EXPECT_EQ(SEQGETFILEERROR(), FileError::CannotOpen);
  // Texts read ahead of the fault must be released along with the song.
  EXPECT_THAT(TextKind::texts, IsEmpty());
  // The next free handle directly follows song_, so no failed load has kept a slot.
  EXPECT_EQ(SEQCREATESEQ(0, 0), song_ + 1);
}

}  // namespace
}  // namespace test
