/*
 * Checks the native song format byte by byte, on files built as hex from a header, chunks and a
 * closing FF. Text, Zeros, Chunk and Variables spell the payloads, File joins them, and Load and
 * Save pass the result through the engine. A test then either saves again and compares the hex, or
 * asks the loaded song for its values. The cases run from a full round trip through older chunk
 * forms, values out of range and broken files to event kinds, size limits and several streams on
 * one track.
 */
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "tests/engine/files/song_file_fixture.h"
#include "tests/support/sample_song.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// QUORVANE in ASCII, then 1A 00 02. Lower case letters, 1B for 1A or 01 for 02 are enough to make
// a load fail with NotNativeSong.
constexpr char kHeader[] = "51 55 4F 52 56 41 4E 45 1A 00 02";

// The space at each end keeps the digits apart from the hex around them: "04" + Text("Text") +
// "01" gives 04, 54 65 78 74, 01.
std::string Text(std::string_view text) {
  return " " + ToHex({reinterpret_cast<const uint8_t*>(text.data()), text.size()}) + " ";
}

std::string Zeros(size_t count) {
  return Text(std::string(count, '\0'));
}

std::string Chunk(int id, std::string_view payload) {
  const auto bytes = FromHex(payload);
  // An id byte, a four-byte length with its low byte first, then the payload. The two upper length
  // bytes are fixed at 0, so a payload must stay under 65536 bytes. The trip through FromHex and
  // ToHex evens out the spacing, which lets tests compare files as strings.
  return ToHex(FromHex(
      fmt::format("{:X} {:X} {:X} 0 0 {}", id, bytes.size() & 0xFF, bytes.size() >> 8, payload)));
}

std::string File(const std::vector<std::string>& chunks) {
  return fmt::format("{} {} FF", kHeader, fmt::join(chunks, " "));
}

HSEQ Load(std::string_view file) {
  return LoadHex(SEQLOADQUORVANEFILE, file);
}

std::string Save(HSEQ song) {
  return SaveHex(SEQSAVEQUORVANEFILE, song);
}

std::vector<int> ChunkIds(std::string_view file) {
  const auto bytes = FromHex(file);
  std::vector<int> ids;
  // Hops from id to id: over 0A 02 00 00 00 E0 01, at grows by 5 + 2. The walk ends at an FF where
  // an id is due, so an FF inside a payload does no harm, and at() throws if the closing FF is
  // absent.
  for (size_t at = FromHex(kHeader).size(); bytes.at(at) != 0xFF;) {
    ids.push_back(bytes[at]);
    at += 5 + (bytes.at(at + 1) | bytes.at(at + 2) << 8 | bytes.at(at + 3) << 16);
  }
  return ids;
}

// The variables of a song, all 0 but for these.
std::string Variables(const std::map<int, uint8_t>& set) {
  std::vector<uint8_t> bytes(89);
  // Offsets count from the start of the payload; one of 89 or more makes at() throw.
  for (const auto& [offset, byte] : set) bytes.at(offset) = byte;
  return Chunk(3, ToHex(bytes));
}

// The hex that the sample song must save to. Baggage is a parameter because its order changes when
// a song is reloaded.
std::string SampleFile(const std::vector<std::string>& baggage) {
  // Numbers have their low byte first: E0 01 is 480. Chunk 1 splits the stream's name into fields
  // of 15 and 5 letters, and chunk 24 repeats all 20 (14) in one piece. Chunk 2 gives a note eight
  // bytes, starting with a three-byte time, 03 02 01. In chunk 18 the size of an event depends on
  // its status: C3 has one data byte, while kind 01 has a four-byte length before its two letters.
  // F0 C8 there refers to bank 200, which chunk 20 spells C8 00.
  return File({
      Chunk(10, "E0 01"),
      Variables({{12, 3},
                 {18, 1},
                 {19, 1},
                 {32, 1},
                 {33, 1},
                 {34, 1},
                 {35, 0xFF},
                 {36, 0xFF},
                 {37, 1},
                 {38, 0xDB},
                 {58, 1},
                 {59, 32},
                 {60, 64},
                 {61, 128},
                 {73, 3},
                 {74, 2},
                 {75, 1},
                 {77, 0xFE}}),
      fmt::format("{}", fmt::join(baggage, " ")),
      Chunk(22, "01 00 04" + Text("Text") + "01"),
      Chunk(28, "06 00 00 00 01 00"),
      Chunk(15, "02 00" + Zeros(8) + "10 27" + Zeros(8) + "00 0F" + Zeros(6) + "12 2F" + Zeros(8)),
      Chunk(5, "02 00" + Zeros(4) + "01 00 03 02" + Zeros(8) + "05 00 06 03" + Zeros(4)),
      Chunk(23, "02 00  01 00 03 02 FD  05 00 06 03 07"),
      Chunk(11, "19 00 90 5F 01 00"),
      Chunk(17, "03 00 09 00 25 00 6E 00 01 00" + Zeros(4)),
      Chunk(16, "02 00 00 FF F4 00 FF FF" + Zeros(4)),
      Chunk(21, "02 00 00 00  00 00 07 00 00 00" + Zeros(4) + "01 41  01 00 80 07 00 00" +
                    Zeros(4) + "03" + Text("Hit")),
      Chunk(1, "02 00 0F" + Text("Twenty letters,") + "05" + Text(" this") + "09 FE 05 01 04"),
      Chunk(24, "02 00 14" + Text("Twenty letters, this")),
      Chunk(2, "02 00 01 00 03 02 01 99 3C 64 05 04"),
      Chunk(14, "02 00 28 00"),
      Chunk(12, "02 00 03 00"),
      Chunk(9, "02 00 01 80"),
      Chunk(27, "02 00 C0 63 FF FF"),
      Chunk(19, "02 00 FF FF 40 00"),
      Chunk(1, "00 00 00 00 FF 00 00 00 12"),
      Chunk(18,
            "00 00 08 00 00 00  01 00 00 90 3C 64 02 00  02 00 00 A1 03 04  03 00 00 B2 05 06 "
            "04 00 00 C3 07  05 00 00 D4 08  06 00 00 E5 09 0A  07 00 00 F0 C8 "
            "08 00 00 01 02 00 00 00 48 69"),
      Chunk(6, "3F 03 00 01 02 47 4D F0 7E F7"),
      Chunk(20, "C8 00 03 00 00 00 20 00 F0 7E F7"),
  });
}

int32_t Param(HSEQ song, SequenceParam id) {
  return SEQGETSEQPARAM(song, id);
}

using NativeSong = SongFileTest;

TEST_F(NativeSong, WritesEveryChunkAndReadsItBack) {
  const std::string faders = Chunk(25, "01 02");
  const std::string comments = Chunk(8, "06 00 82 0A 62 00 00 00");
  // The name fills a field of 32 bytes, here 5 letters and 27 zeros, and the data follows it.
  const std::string title = Chunk(26, Text("Title") + Zeros(27) + Text("Air") + "00");
  const std::string file = SampleFile({faders, comments, title});
  EXPECT_EQ(Save(MakeSampleSong(text_kind_)), file);

  // Each block that is read goes in front of the others.
  const HSEQ loaded = Load(file);
  EXPECT_EQ(Save(loaded), SampleFile({title, comments, faders}));
  // The file has 82 and a lone 0A where the program sees E9 and a carriage return with its line
  // feed: é is 82 in code page 437 and E9 in Latin-1.
  EXPECT_STREQ(static_cast<char*>(SEQGETBAGGAGEDATAPTR(loaded, "COMMENTS")), "\xE9\r\nb");
}

TEST_F(NativeSong, KeepsEveryVariableAtItsOwnPlace) {
  // Within the ranges below, a byte holds its offset plus one, so its value tells where it was
  // read from. The offsets listed here lie outside those ranges and keep values of their own.
  std::map<int, uint8_t> bytes = {{12, 0}, {13, 3}, {37, 1}, {38, 0x4B}, {58, 2}, {77, 0xFF}};
  for (const auto& [first, last] : {std::pair{0, 2},
                                    {4, 11},
                                    {14, 16},
                                    {22, 25},
                                    {27, 30},
                                    {34, 36},
                                    {40, 56},
                                    {59, 61},
                                    {64, 72}}) {
    for (int offset = first; offset <= last; ++offset) bytes[offset] = offset + 1;
  }
  const HSEQ song = Load(File({Variables(bytes)}));
  EXPECT_THAT(Save(song), HasSubstr(Variables(bytes)));

  using enum SequenceParam;
  // Offsets 15 and 16 hold 10 and 11, which make 1110 with the low byte first. In the same way 22
  // to 25 make 1A191817.
  EXPECT_EQ(Param(song, SppLocateDelay), 0x1110);
  EXPECT_EQ(Param(song, StopAtTime), 0x1A191817);
  EXPECT_EQ(Param(song, RewindToTime), 0x1F1E1D1C);
  EXPECT_EQ(Param(song, SyncOut), 1);
  uint8_t block[38];
  ASSERT_EQ(SEQGETBAGGAGE(song, "VARSA", block, 100), 38);
  // The block gathers bytes from offsets 4 to 11, 14, 40 to 56 and 64 to 72. A 00 comes after the
  // bytes of 40 (29) and 64 (41), which moves the rest one place on.
  EXPECT_EQ(ToHex(block),
            "05 06 07 08 09 0A 0B 0C 00 0F 29 00 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37 38 39 "
            "41 00 42 43 44 45 46 47 48 49");

  const std::map<int, SequenceParam> flags = {
      {17, ZeroControllers}, {18, SendSongPosition}, {19, SendContinue},  {20, SearchBack},
      {21, StopAtEnabled},   {26, RewindToEnabled},  {31, MetroPlayback}, {32, MetroRecording},
      {33, MetroAccent},     {57, AutoRestart}};
  // Each file sets one flag and is then asked for all ten, so two flags that shared or swapped an
  // offset would show.
  for (const auto& [offset, flag] : flags) {
    const HSEQ one = Load(File({Variables({{offset, 1}})}));
    for (const auto& [_, id] : flags) EXPECT_EQ(Param(one, id), id == flag) << offset;
    SEQDESTROYSEQ(one);
  }
}

TEST_F(NativeSong, ReadsTheOlderForms) {
  // The file below has no chunk 10. If its resolution came from the settings, it would be 480 and
  // not the 120 expected.
  WriteSettings("Timebase=480");
  Reopen();
  // Chunk 40 is unknown and is skipped by its length, so its FFs do not end the file. Chunk 4 has
  // tempos in whole beats per minute: 5A is 90 and comes back as 9000 hundredths. Chunk 28 starts
  // with its own size, 8 here and 6 in SampleFile, and the two extra bytes are ignored.
  const HSEQ song = Load(File({
      Variables({{12, 10}, {77, 1}}),
      Chunk(40, "FF FF FF"),
      Chunk(4, "02 00" + Zeros(8) + "5A 00" + Zeros(8) + "64" + Zeros(7) + "A0 02" + Zeros(8)),
      Chunk(5, "01 00" + Zeros(4) + "01 00 05 03" + Zeros(4)),
      Chunk(11, "02 00 00 00 00 00"),
      Chunk(28, "08 00 00 00 01 00 FF FF"),
      Chunk(1, "03 00 04" + Text("Lead") + "05" + Text("Synth") + "FF 00 00 00 04"),
      Chunk(1, "04 00 00 03" + Text("Pad") + "FF 00 00 00 00"),
      Chunk(9, "03 00 FE FF"),
      Chunk(14, "07 00 05 00"),
  }));

  EXPECT_EQ(SEQGETPPQ(song), 120);
  EXPECT_EQ(Param(song, SequenceParam::RecordFilterMask), kDefaultRecordFilter);
  EXPECT_EQ(Param(song, SequenceParam::SyncOut), 0);
  EXPECT_EQ(Param(song, SequenceParam::MediaPlayerMark), 1);
  EXPECT_EQ(SEQGETTEMPO(song, 0), 9000);
  EXPECT_EQ(SEQGETTEMPO(song, 100), kMaxTempo);  // 672 BPM, which would wrap to 16.64.
  // The lowest byte is the upper number of the meter and the next one the power of two of the
  // lower number: 05 and 03 are 5/8.
  EXPECT_EQ(SEQGETMETER(song, 0), 0xFE0305u);
  EXPECT_EQ(SEQGETFPS(song), kDropFrameFps);

  const auto streams = StreamsOf(song);
  ASSERT_EQ(streams.size(), 3u);
  // Without chunk 24 the two name fields are joined by a bar. An empty field takes its bar with
  // it, as "Pad" shows.
  EXPECT_EQ(NameOf(streams[0]), "Lead | Synth");
  EXPECT_EQ(SEQGETSTREAMPARAM(streams[0], StreamLoopCount), kEndlessLoop);
  EXPECT_EQ(SEQGETSTREAMPARAM(streams[0], StreamTimeOffset), -2);
  EXPECT_EQ(NameOf(streams[1]), "Pad");
  // No chunk 1 describes track 7; its chunk 14 is enough to create the stream.
  EXPECT_EQ(SEQGETSTREAMPARAM(streams[2], StreamTrackNumber), 7);
  EXPECT_EQ(SEQGETSTREAMPARAM(streams[2], StreamPatch), 5);
}

TEST_F(NativeSong, BringsValuesThatIndexTablesIntoRange) {
  // Data bytes lose their high bit: BC becomes 3C, 85 becomes 5 and FF becomes 127. Channel 10
  // (16) is past 15 and turns into -1 for the stream and for thru, while the metronome's 12 (18)
  // keeps its low four bits, 2.
  const HSEQ song = Load(File({
      Chunk(10, "64 00"),
      Variables({{12, 12}, {58, 3}}),
      Chunk(5, "01 00" + Zeros(4) + "01 00 03 02" + Zeros(4)),
      Chunk(23, "03 00  02 00 00 02 00  03 00 04 20 00  04 00 02 02 08"),
      Chunk(16, "01 00 00 10 00 00 FF FF" + Zeros(4)),
      Chunk(17, "00 00 12 00 FF 00 FF 00 01 00" + Zeros(4)),
      Chunk(1, "00 00 00 00 10 00 00 00 00"),
      Chunk(2, "00 00 01 00  00 00 00 90 BC E4 3C 00"),
      Chunk(18, "00 00 01 00 00 00  01 00 00 B0 87 FF"),
      Chunk(14, "00 00 85 00"),
      Chunk(26, Text(std::string(32, 'x'))),
  }));

  EXPECT_EQ(SEQGETPPQ(song), 120);
  EXPECT_EQ(SEQWHICHTEMPORATIO(song), 1);
  // Of the four meters two remain. The one with 0 as its upper number and the one with 20 (32) as
  // its power of two are dropped; the last stays, but loses its key of 8.
  EXPECT_EQ(SEQGETMETERMAPLEN(song), 2);
  EXPECT_EQ(SEQGETMETER(song, 0), MakeMeter(3, 2));
  EXPECT_EQ(SEQGETMETER(song, kMaxTime), MakeMeter(2, 2));
  EXPECT_EQ(Param(song, SequenceParam::ThruChannel), -1);
  EXPECT_EQ(Param(song, SequenceParam::MetroChannel), 2);
  EXPECT_EQ(Param(song, SequenceParam::MetroKey), 127);
  EXPECT_EQ(SEQGETBAGGAGESIZE(song, std::string(31, 'x').c_str()), 0);
  const HSTREAM stream = StreamsOf(song).at(0);
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamChannel), -1);
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamPatch), 5);
  EXPECT_THAT(EventsOf(stream), ElementsAre(Note(0, 60), EventRecord::Make(1, 0xB0, 7, 127)));
}

TEST_F(NativeSong, RefusesBadFilesAndLeavesNothingBehind) {
  using enum FileError;
  const std::string header = kHeader;
  std::vector<std::string> too_many_tracks;
  // Runs to kMaxStreams inclusive, which makes one track too many.
  for (int track = 0; track <= kMaxStreams; ++track) {
    too_many_tracks.push_back(Chunk(14, fmt::format("{:X} {:X} 00 00", track & 0xFF, track >> 8)));
  }
  // FF FF FF 7F is a length of 2147483647, and the counts and sizes of FFFFFFFF also promise more
  // than the file holds. Bank 3F is accepted in chunk 6 but 40 is not, and 00 01 (256) is too high
  // for chunk 20. In the case with two text events the first can be read before the second fails,
  // so its data has to be freed again.
  const std::pair<std::string, FileError> cases[] = {
      {"", NotNativeSong},
      {Text("quorvane") + "1A 00 02 FF", NotNativeSong},
      {Text("QUORVANE") + "1B 00 02 FF", NotNativeSong},
      {Text("QUORVANE") + "1A 00 01 FF", NotNativeSong},
      {header + " 28 FF FF FF FF FF", CannotRead},
      {header + " 19 FF FF FF 7F FF", CannotRead},
      {File({Chunk(26, Zeros(31))}), CannotRead},
      {File({Chunk(28, "01 00")}), CannotRead},
      {File({Chunk(18, "00 00 FF FF FF FF")}), CannotRead},
      {File({Chunk(21, "FF FF FF FF")}), CannotRead},
      {File({Chunk(20, "00 00 FF FF FF FF 00 00")}), CannotRead},
      {File({Chunk(2, "00 00 01 00  00 00 00 01 01 00 00 00")}), CannotRead},
      {File({Chunk(22, "01 00 04" + Text("Text") + "01"),
             Chunk(18, "00 00 02 00 00 00  00 00 00 01 00 00 00 00  00 00 00 01 FF FF FF FF")}),
       CannotRead},
      {File(std::vector(100, Chunk(10, "18 00"))), CannotRead},
      {File({Chunk(6, "40 00 00 00 00")}), General},
      {File({Chunk(20, "00 01 00 00 00 00 00 00")}), General},
      {File(too_many_tracks), OutOfMemory},
  };
  for (const auto& [file, error] : cases) {
    EXPECT_EQ(Load(file), 0) << file;
    EXPECT_EQ(SEQGETFILEERROR(), error) << file;
  }

  // Cuts the sample at every length from the bare header to one byte short of the whole, where
  // just the closing FF is absent.
  const auto whole = FromHex(SampleFile({}));
  for (size_t size = FromHex(header).size(); size < whole.size(); ++size) {
    EXPECT_EQ(Load(ToHex({whole.data(), size})), 0) << size;
    EXPECT_EQ(SEQGETFILEERROR(), CannotRead) << size;
  }
  // The texts read before a failure are gone, and the next song gets the handle right after song_,
  // so no failed load has kept one.
  EXPECT_THAT(TextKind::texts, IsEmpty());
  EXPECT_EQ(Load(File({})), song_ + 1);
  EXPECT_EQ(SEQGETFILEERROR(), None);
}

TEST_F(NativeSong, FindsKindsByNameAndDropsThoseNobodyHandles) {
  const uint8_t gone = TextKind::Register("Gone");
  const uint8_t mute = SEQREGISTEREVENTKIND("No procedure", nullptr, 0);
  const auto idle = [](KindMessage, EventRecord*, HFILE) -> uint16_t { return true; };
  const uint8_t plain = SEQREGISTEREVENTKIND("Plain", idle, kKindHasNoData);
  AddStream(song_, {TextKind::Event(gone, 0, "lost"), EventRecord::Make(1, mute),
                    EventRecord::Make(2, plain), EventRecord::Make(3, 0x55),
                    EventRecord::Make(4, 0x80), TextEvent(5, "kept"), Note(6, 60)});
  const std::string file = Save(song_);

  Reopen();
  // Taking a number before Text does lets Text get another one than it has in the file. The match
  // then has to go by name, and "TEXT" shows that case does not count.
  TextKind::Register("Other");
  const uint8_t text = TextKind::Register("TEXT");
  const Events events = EventsOf(StreamsOf(Load(file)).at(0));
  // Gone and Plain are not registered now, the kind without a procedure had nobody to save it, and
  // 55 and 80 are dropped as well.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].status, text);
  EXPECT_EQ(TextKind::TextOf(events[0]), "kept");
  EXPECT_EQ(events[1], Note(6, 60));

  // Plain was dropped by the load and not by the save: the same file gives its event back, under
  // the new number, once the kind is known.
  const uint8_t plain_now = SEQREGISTEREVENTKIND("Plain", idle, kKindHasNoData);
  EXPECT_EQ(EventsOf(StreamsOf(Load(file)).at(0)).at(0), EventRecord::Make(2, plain_now));
}

TEST_F(NativeSong, UsesTheOlderFormsUpToTheirLimits) {
  // The size includes F0 and F7, so it must be at least 2.
  const auto sysx = [](size_t size) { return "F0" + Zeros(size - 2) + "F7"; };
  // With no kinds and no comments, chunks 22 and 8 stay out of the file.
  SEQUNREGISTEREVENTKIND(nullptr);
  SEQSETBAGGAGE(song_, "COMMENTS", "", 0);
  AddStream(song_, Events(30'000, Note(0, 60)), 0);
  AddStream(song_, Events(30'001, Note(0, 60)), 1);
  AddStream(song_, {}, 2);
  AddBank(song_, 0, sysx(61'440).c_str());
  AddBank(song_, 1, sysx(61'441).c_str());
  AddBank(song_, -1);
  AddBank(song_, 64);
  // Chunk 2 takes 30000 events, and one more calls for chunk 18; the empty stream has just its
  // chunk 1. Chunk 6 takes 61440 bytes, and one more calls for chunk 20, as does the number 64.
  // Bank -1 is not written.
  EXPECT_THAT(ChunkIds(Save(song_)),
              ElementsAre(10, 3, 28, 15, 5, 23, 11, 17, 16, 1, 2, 1, 18, 1, 6, 20, 20));
}

TEST_F(NativeSong, KeepsCommentsThatOutgrowTheirChunk) {
  // Chunk 8 starts with a two-byte count, which ends at 65535. The lengths lie close under that
  // and far beyond it.
  for (const size_t length : {65'533, 65'534, 100'000}) {
    const std::string comments(length, 'c');
    SEQSETBAGGAGESTRING(song_, "COMMENTS", comments.c_str());
    const HSEQ loaded = Load(Save(song_));
    EXPECT_STREQ(static_cast<char*>(SEQGETBAGGAGEDATAPTR(loaded, "COMMENTS")), comments.c_str());
  }
}

TEST_F(NativeSong, StreamsOfOneTrackComeBackAsOneInTimeOrder) {
  AddStream(song_, {Note(0, 60), Note(20, 61)}, 5);
  AddStream(song_, {Note(10, 62), Note(20, 63)}, 5);
  // At time 20 both streams have a note, and the one from the earlier stream comes first.
  EXPECT_THAT(EventsOf(StreamsOf(Load(Save(song_))).at(0)),
              ElementsAre(Note(0, 60), Note(10, 62), Note(20, 61), Note(20, 63)));
}

TEST_F(NativeSong, DropsOnlyEmptyDuplicatesOfATrackWhenSaved) {
  const HSTREAM first = AddStream(song_, {}, 5);
  AddStream(song_, {}, 5);
  const HSTREAM third = AddStream(song_, {Note(0, 60)}, 5);
  const HSEQ loaded = Load(Save(song_));
  // Saving changes the song itself: the second stream is gone from it, while the first stays
  // although it is empty too.
  EXPECT_THAT(StreamsOf(song_), ElementsAre(first, third));
  EXPECT_THAT(EventsOf(StreamsOf(loaded).at(0)), ElementsAre(Note(0, 60)));
}

}  // namespace
}  // namespace test
