/*
 * Checks the settings a song holds: how parameters are narrowed when stored, how the thru port
 * follows the open outputs, and how a new resolution rescales all times. Stored values are read
 * back through the same interface, since they may differ from those passed in. Results past a
 * limit must stop there and not wrap.
 */
#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using Sequences = EngineTest;
using enum SequenceParam;

TEST_F(Sequences, ParametersAreNarrowedAndWidenedByTheirKind) {
  const struct {
    SequenceParam id;
    int32_t initial, stored, read_back;
  } cases[] = {
      {SearchBack, 0, 0x100, 1},
      {MidiFileFormat, 1, 0, 0},
      {ThruChannel, -1, 255, -1},
      {ThruKeyOffset, 0, -12, -12},
      {MetroCountIn, 1, 0x1F0, 0xF0},
      {MetroKey, 42, 37, 37},
      {RecordFilterMask, 0xDB, 0xFF, 0xFF},
      {RecordChannels, 0xFFFF, 0x18001, 0x8001},
      {StopAtTime, 0, 9'000'000, 9'000'000},
      {LocalOnPort, -1, 0xFFFE, -2},
      {MetroBeep, 1, 0, 0},
  };
  for (const auto& [id, initial, stored, read_back] : cases) {
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_EQ(SEQGETSEQPARAM(song_, id), initial);
    EXPECT_TRUE(SEQSETSEQPARAM(song_, id, stored));
    EXPECT_EQ(SEQGETSEQPARAM(song_, id), read_back);
  }
  EXPECT_FALSE(SEQSETSEQPARAM(song_, SequenceParam(33), 1));

  const HSEQ other = SEQCREATESEQ(0, 0);
  EXPECT_EQ(SEQGETSEQPARAM(other, MetroKey), 42) << "each song has its own metronome";
  // Set through the first song, yet readable without any song.
  EXPECT_EQ(SEQGETSEQPARAM(0, LocalOnPort), -2) << "but this belongs to the engine";
}

TEST_F(Sequences, TheThruPortIsOneOfTheOpenOutputs) {
  midi_.AddOutput("Second");
  WriteSettings("", {platform::kMidiMapperName, "Second"});
  Reopen();
  const std::pair<int32_t, int32_t> cases[] = {
      {5, 1}, {-1, 1}, {-2, 0}, {-3, 1}, {0x10001, 1}, {0x1FFFF, 1}, {0x8000, 0}, {0x7FFF, 1},
  };
  for (const auto& [stored, read_back] : cases) {
    EXPECT_TRUE(SEQSETSEQPARAM(song_, ThruPort, stored));
    EXPECT_EQ(SEQGETSEQPARAM(song_, ThruPort), read_back) << stored;
  }

  WriteSettings("", {});
  Reopen();
  // With no outputs listed the result is still a valid index, 0.
  EXPECT_TRUE(SEQSETSEQPARAM(song_, ThruPort, -1));
  EXPECT_EQ(SEQGETSEQPARAM(song_, ThruPort), 0);
}

TEST_F(Sequences, ANewResolutionRescalesEventsAndTimes) {
  const auto controller = [](uint32_t time) { return EventRecord::Make(time, 0xB0, 7, 100, 5); };
  const HSTREAM stream =
      AddStream(song_, {Note(1000, 60, 60), controller(1001), Note(9'000'000, 62, 40'000)});
  SEQSETSTREAMPARAM(stream, StreamTimeOffset, -30);
  SEQSETSEQPARAM(song_, StopAtTime, 480);

  // Refused values must leave everything alone, or the doubled times below would be off.
  for (const uint16_t refused : {0, 100, 500, 504}) EXPECT_FALSE(SEQSETPPQ(song_, refused));
  EXPECT_TRUE(SEQSETPPQ(song_, 240));

  EXPECT_EQ(SEQGETPPQ(song_), 240);
  // Going from 120 to 240 doubles times and durations. 18,000,000 and 80,000 exceed their limits
  // and stop there, and the controller changes in its time alone.
  EXPECT_THAT(EventsOf(stream),
              ElementsAre(Note(2000, 60, 120), controller(2002), Note(kMaxTime, 62, kMaxDuration)));
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamTimeOffset), -60);
  EXPECT_EQ(SEQGETSEQPARAM(song_, StopAtTime), 960);
}

TEST_F(Sequences, RescalingATimeDoesNotOverflow) {
  // An old resolution of 0 returns the time as it is instead of dividing by it.
  EXPECT_EQ(SEQRESCALETIME(960, 0, 120), 960u);
  EXPECT_EQ(SEQRESCALETIME(960, 120, 96), 768u);
  // The product 16,000,000 * 480 needs more than 32 bits, though the result fits.
  EXPECT_EQ(SEQRESCALETIME(16'000'000, 480, 480), 16'000'000u);
}

}  // namespace
}  // namespace test
