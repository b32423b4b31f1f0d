/*
 * Tests the life of sequences and clients through the public calls: handing out and reusing
 * handles, sleeping and waking, the timebase of new songs, and the answers to bad handles. The
 * tests share the fixture's open engine and its first song, song_.
 */
#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using Lifetime = EngineTest;

TEST_F(Lifetime, TheNinthSequenceIsRefusedUntilASlotIsFree) {
  // The fixture's own song holds handle 1, so new ones start at 2.
  for (HSEQ expected = 2; expected <= kMaxSequences; ++expected) {
    EXPECT_EQ(SEQCREATESEQ(0, 0), expected);
  }
  EXPECT_EQ(SEQCREATESEQ(0, 0), 0);
  EXPECT_THAT(messages_, ElementsAre("SeqCreateSeq(): out of HSEQ's"));

  EXPECT_TRUE(SEQDESTROYSEQ(3));
  EXPECT_FALSE(SEQDESTROYSEQ(3));
  EXPECT_EQ(SEQCREATESEQ(0, 0), 3);
}

TEST_F(Lifetime, OnlyALoneClientMaySleepAndItsSongsStay) {
  const HSTREAM stream = AddStream(song_, {Note(0, 60)});
  EXPECT_EQ(SEQWAKE(), WakeResult::NotAsleep);
  EXPECT_EQ(SEQSLEEP(), SleepResult::Asleep);
  EXPECT_EQ(SEQSLEEP(), SleepResult::AlreadyAsleep);
  EXPECT_EQ(SEQOPEN(0, 0), OpenResult::Asleep);
  EXPECT_EQ(SEQWAKE(), WakeResult::Awake);
  EXPECT_EQ(SEQSTREAMLEN(stream), 1u);

  // One close balances this one open. Had the open refused during sleep counted too, the last
  // SEQSLEEP would still find another client.
  ASSERT_EQ(SEQOPEN(0, 0), OpenResult::Opened);
  EXPECT_EQ(SEQSLEEP(), SleepResult::OtherClients);
  SEQCLOSE();
  EXPECT_EQ(SEQGETPPQ(song_), 0) << "closing destroys the caller's songs";
  EXPECT_EQ(SEQSLEEP(), SleepResult::Asleep) << "the refused open was not counted";
}

TEST_F(Lifetime, NewSongsTakeTheTimebaseOfTheSettings) {
  // 100 goes up to 120 although 96 is nearer; values outside the range end at 24 or 480.
  const std::pair<const char*, int> cases[] = {{"96", 96}, {"100", 120}, {"9999", 480}, {"1", 24}};
  for (const auto& [timebase, ppq] : cases) {
    WriteSettings(std::string("Timebase=") + timebase);
    Reopen();
    EXPECT_EQ(SEQGETPPQ(song_), ppq) << timebase;
  }
}

TEST_F(Lifetime, BadHandlesGiveTheFailureResult) {
  EventRecord event = Note(0, 60);
  for (const uint16_t handle : {0x0000, 0x0009, 0x0100, 0x0205, 0x0900, 0xFFFF}) {
    EXPECT_FALSE(SEQSETPPQ(handle, 240));
    EXPECT_FALSE(SEQCREATESTREAM(handle, 0, 0));
    EXPECT_FALSE(SEQINSEVT(handle, &event));
    EXPECT_FALSE(SEQDELEVT(handle));
    EXPECT_FALSE(SEQDESTROYSTREAM(handle));
    // These three get a valid target song, so a half-done call would leave a stream in song_ for
    // the last check to find.
    EXPECT_FALSE(SEQCLONESTREAM(song_, handle, true));
    EXPECT_FALSE(SEQADOPTSTREAM(song_, handle));
    EXPECT_FALSE(SEQMERGESTREAMS(song_, handle, true, 0, true, UINT32_MAX, 0));
    EXPECT_TRUE(SEQEOS(handle));
  }
  EXPECT_THAT(StreamsOf(song_), ElementsAre());
}

}  // namespace
}  // namespace test
