/*
 * Follows the program's own event kinds, which are texts, waves and MCI commands, through editing,
 * files, the clipboard and playback. An event record refers to data kept by ProgramEvents, which
 * SetData() stores and DataOf() returns. Tests put such events on a track, then save and reopen
 * the song or start playback and move the clock on. Results are read from the status line, the
 * sound source and the files written.
 */
#include "app/shell/document/program_events.h"

#include "app/shell/document/song_files.h"
#include "app/shell/document/wave_events.h"
#include "app/shell/settings/settings.h"
#include "tests/support/program_fixture.h"
#include "tests/support/wave_image.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::HasSubstr;

// One second of 8-bit sound at 44100 Hz. The samples stay at the highest value, so any stretch of
// it differs from silence.
const std::string kLoudWave = WaveImage{.data = std::string(44100, '\xFF')}.Text();

class ProgramEventsTest : public ProgramTest {
 protected:
  ProgramEvents& Kinds() { return Shell().program_events; }

  EventRecord Event(uint8_t kind, uint32_t time, std::string_view data) {
    auto event = EventRecord::Make(time, kind);
    Kinds().SetData(event, data);
    return event;
  }
  std::vector<std::string> DataAfterSavingAs(std::string_view name) {
    // Reopening replaces the song, so the data collected below comes from the file and not from
    // the events that were added.
    EXPECT_TRUE(Shell().files.SaveAs(home_ / name));
    EXPECT_TRUE(Shell().files.OpenDocumentFile(home_ / name));
    std::vector<std::string> data;
    for (const HSTREAM stream : test::StreamsOf(Sequence())) {
      for (const EventRecord& event : EventsOf(stream)) {
        if (event.IsProgramDefined()) data.emplace_back(Kinds().DataOf(event));
      }
    }
    return data;
  }
  bool IsSounding() {
    std::array<float, 64> samples = {};
    // Pulls the samples directly from the program's sound source, in place of an audio device.
    midi_.sound_source(samples);
    return samples.back() != 0;
  }
};

TEST_F(ProgramEventsTest, DataSurvivesANativeSongAndTextsAMidiFile) {
  const std::string text(200, 't');
  const std::string too_long(255, 'u');
  AddTrack(0, {Event(Kinds().MciCmdKind(), 0, "stop all"), Event(Kinds().WaveKind(), 1, kLoudWave),
               Event(Kinds().WaveKind(), 2, ""), Event(Kinds().TextKind(), 3, text),
               Event(Kinds().TextKind(), 4, too_long), Note(5, 60)});
  EXPECT_THAT(DataAfterSavingAs("a.wrk"), ElementsAre("stop all", kLoudWave, "", text, too_long));
  EXPECT_THAT(DataAfterSavingAs("a.mid"), ElementsAre(text));
  // FF 01 is a MIDI text event, and its length 200 is written in groups of seven bits: 1 * 128 +
  // 72, or 81 48. The text of 255 characters, the waves and the command do not come back from the
  // MIDI file.
  EXPECT_THAT(home_.Read("a.mid"), HasSubstr("\xFF\x01\x81\x48" + text));
}

TEST_F(ProgramEventsTest, ACopyOutlivesItsSource) {
  const HSTREAM source = AddStream(Sequence(), {Event(Kinds().TextKind(), 0, "verse")});
  const EventRecord first = EventsOf(source).at(0);
  // The clone must get data of its own. Destroying the source removes the data that its records
  // refer to, so the old record reads as empty.
  const EventRecord copy = EventsOf(SEQCLONESTREAM(Sequence(), source, true)).at(0);
  SEQDESTROYSTREAM(source);
  EXPECT_EQ(Kinds().DataOf(first), "");
  EXPECT_EQ(Kinds().DataOf(copy), "verse");
}

TEST_F(ProgramEventsTest, WavesSoundWhenDueUntilPlaybackIsStopped) {
  // At 200 ticks a second the second wave is due after 100 ms, between the two checks. The late
  // note keeps the song playing until then.
  AddTrack(0, {Event(Kinds().WaveKind(), 0, "RIFF junk"), Event(Kinds().WaveKind(), 20, kLoudWave),
               Note(960, 60)});
  PressKey(Qt::Key_Space);
  Advance(50ms);
  EXPECT_EQ(StatusText(), "Cannot play wave event.");
  EXPECT_FALSE(IsSounding());
  Advance(100ms);
  EXPECT_TRUE(IsSounding());
  PressKey(Qt::Key_Space);
  EXPECT_FALSE(IsSounding());
}

TEST_F(ProgramEventsTest, MciCommandsReportAndNeverReachAShell) {
  home_.Write("loud.wav", kLoudWave);
  EventRecord touch = Event(Kinds().MciCmdKind(), 20, "touch " + (home_ / "x").string());
  AddTrack(0, {Event(Kinds().MciCmdKind(), 0, "status loud.wav length"), touch, Note(960, 60)});
  ExpectMessage("MCI ERROR: ");
  // Played directly, outside playback, a failing command brings up a message box; during playback
  // the same failure goes to the status line.
  SEQCALLEVENTPROC(KindMessage::Play, &touch, 0);
  // Empties the beep count, so that the single beep checked below belongs to playback.
  TakeBeeps();

  PressKey(Qt::Key_Space);
  Advance(50ms);
  EXPECT_EQ(StatusText(), "MCI Result: 1000");
  Advance(100ms);
  EXPECT_TRUE(StatusText().startsWith("MCI ERROR: "));
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_FALSE(std::filesystem::exists(home_ / "x"));
}

TEST_F(ProgramEventsTest, AWaveTravelsThroughFilesAndTheClipboard) {
  EventRecord loaded = Event(Kinds().WaveKind(), 0, "");
  EventRecord pasted = loaded;
  EXPECT_FALSE(CopyWaveToClipboard(Shell(), loaded));
  EXPECT_FALSE(PasteWaveFromClipboard(Shell(), pasted));

  ExpectFileDialog(home_.Write("loud.wav", kLoudWave));
  EXPECT_TRUE(LoadWaveFile(Shell(), loaded));
  EXPECT_EQ(Shell().settings.wave_file_dir, home_.Path());
  // A refused file must leave the loaded wave as it was: the copy saved at the end still equals
  // the first file.
  ExpectFileDialog(home_.Write("text.wav", "This is only a text."));
  ExpectMessage("Not a WAVE file!");
  EXPECT_FALSE(LoadWaveFile(Shell(), loaded));

  EXPECT_TRUE(CopyWaveToClipboard(Shell(), loaded));
  EXPECT_TRUE(PasteWaveFromClipboard(Shell(), pasted));
  ExpectFileDialog(home_ / "copy.wav");
  EXPECT_TRUE(SaveWaveFile(Shell(), pasted));
  EXPECT_EQ(home_.Read("copy.wav"), kLoudWave);
}

TEST(DescribeWave, GivesOneLineOrCallsTheDataBad) {
  std::string huge = WaveImage{.encoding = 9, .channels = 2, .bits = 16}.Text();
  // Without samples the image ends with the size of its data chunk. The length shown comes from
  // that size: 100000000 / (44100 * 4) is 566.89 seconds.
  huge.replace(huge.size() - 4, 4, LittleEndian(100'000'000, 4));
  // A rate of 0 cannot be divided by, and a chunk size of 0xFFFFFFF8 plus an 8-byte chunk header
  // would wrap to 0 in 32 bits. Both must end as bad data.
  const std::pair<std::string, const char*> cases[] = {
      {"", "<blank>"},
      {WaveImage{.rate = 22050, .data = std::string(44100, 0)}.Text(),
       "2.00 sec @22KHz PCM 8-bit Mono, 43K"},
      {huge, "566.89 sec @44KHz <Format ?> 16-bit Stereo, 97656K"},
      {WaveImage{.rate = 0}.Text(), "**Bad wave data!"},
      {WaveImage{.other_chunks = "JUNK" + LittleEndian(0xFFFFFFF8, 4)}.Text(), "**Bad wave data!"},
      {"RIFF", "**Bad wave data!"}};
  for (const auto& [image, line] : cases) EXPECT_EQ(DescribeWave(image), line);
}

}  // namespace
}  // namespace lumarok
