/*
 * Saves songs while the transport records or plays, loads them back and compares. The first test
 * looks for traces of the record buffer in the copies, the second for settings that leak between
 * the saved song and the playing one.
 */
#include "tests/engine/files/midi_file_fixture.h"
#include "tests/support/playback_fixture.h"

// Songs are saved and loaded in the background, whatever the transport is doing.
namespace test {
namespace {

using enum SequenceParam;
using testing::ElementsAre;
using LiveSave = PlaybackTest;

HSEQ NativeCopyOf(HSEQ song) {
  return LoadHex(SEQLOADQUORVANEFILE, SaveHex(SEQSAVEQUORVANEFILE, song));
}

TEST_F(LiveSave, PassesOverTheRecordBufferWhetherEmptyOrNot) {
  AddStream(song_, {Note(1000, 50)});
  StartRecording();
  const auto expect_only_the_track = [&] {
    for (const HSEQ copy : {NativeCopyOf(song_), LoadMidi(SaveMidi(song_))}) {
      ASSERT_EQ(StreamsOf(copy).size(), 1u);
      EXPECT_THAT(EventsOf(StreamsOf(copy)[0]), ElementsAre(Note(1000, 50)));
    }
  };
  expect_only_the_track();
  RunThrough(10);
  // The key is never released. Pressed at tick 10 and cut off by the stop at 70, it becomes a note
  // of 60 ticks, the default length of Note.
  Press("90 3C 64");
  expect_only_the_track();
  RunThrough(70);
  SEQSTOP();

  const auto takes = CollectTakes();
  ASSERT_EQ(takes.size(), 1u);
  EXPECT_THAT(EventsOf(takes[0]), ElementsAre(Note(10, 60)));
}

TEST_F(LiveSave, AnotherSongKeepsItsOwnSettingsAndLeavesThePlayingOneAlone) {
  const std::pair<SequenceParam, int> metronome[] = {
      {MetroPort, 3}, {MetroChannel, 4}, {MetroKey, 77}, {MetroVelocity, 33}, {MetroDuration, 12}};
  const HSEQ other = SEQCREATESEQ(0, 0);
  for (const auto& [id, value] : metronome) SEQSETSEQPARAM(other, id, value);
  SEQSETSRCCLOCK(other, SourceClock::Smpte);
  SEQSELECTTEMPORATIO(other, 0);
  SEQSETTEMPO(other, 0, 5000);

  // This late event makes the song far longer than the 240 ticks played here.
  AddStream(song_, {EventRecord::Make(9000, 0xC0)});
  Set(MetroPlayback, true);
  Start();
  RunThrough(60);
  // Throws away what was sent so far, so the clicks below are those that follow the save. Key 77
  // or channel 4 among them would betray the other song's metronome.
  Sent();
  const HSEQ copy = NativeCopyOf(other);
  for (const auto& [id, value] : metronome) EXPECT_EQ(SEQGETSEQPARAM(copy, id), value);
  EXPECT_EQ(SEQGETSRCCLOCK(copy), SourceClock::Smpte);
  RunThrough(240);
  EXPECT_THAT(Timed("99 2A 6E"), ElementsAre("120: 99 2A 6E", "240: 99 2A 6E"));
}

}  // namespace
}  // namespace test
