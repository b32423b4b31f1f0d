/*
 * Tests the tempo map of a song: a list of entries, each a tick and a tempo, that is edited,
 * enumerated, copied, cut, pasted, swapped and rescaled. SetTempos builds the starting map, the
 * engine call under test changes it, and TemposOf reads it back in whole beats a minute. The
 * scrap_ song serves as the clipboard for copying and pasting. Along with the entries, clearing,
 * copying and swapping also affect the frame rate or frame offset, and the last test covers the
 * separate tempo ratios.
 */
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/scrap_fixture.h"
#include "tests/support/song_tempos.h"

namespace test {
namespace {

// Replaces the whole map. The engine takes hundredths of a beat a minute, hence the factor of 100.
// Clearing first leaves an entry at tick 0, so a list without one starts at the default 100. It
// also resets the frame rate and offset, so those must be set after this call.
void SetTempos(HSEQ song, const Tempos& tempos) {
  SEQCLEARTEMPOMAP(song, kDefaultTempo);
  for (const auto& [tick, bpm] : tempos) ASSERT_TRUE(SEQINSTEMPO(song, tick, bpm * 100));
}

class TempoMapTest : public ScrapSongTest {
 protected:
  void FillMap(HSEQ song) {
    // With the entry at tick 0 this makes 4680 entries, the most a map holds. Using even ticks
    // leaves odd ones free, so a test can tell adding from replacing.
    for (uint32_t tick = 1; tick < 4680; ++tick) ASSERT_TRUE(SEQINSTEMPO(song, 2 * tick, 9000));
  }
};

TEST_F(TempoMapTest, InsertsInOrderReplacesAndClamps) {
  SetTempos(song_, {{960, 80}, {480, 5}, {960, 70}});
  // Changes the entry in force at tick 479, the one at 0, without adding another; 300 is cut to
  // 250, as 5 was raised to 10 above.
  EXPECT_TRUE(SEQSETTEMPO(song_, 479, 30000));
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 250}, {480, 10}, {960, 70}}));
  EXPECT_EQ(SEQTEMPOIXBYTICK(song_, 959), 1);
  EXPECT_EQ(SEQGETTEMPO(song_, 960), 7000);
  EXPECT_EQ(SEQGETTEMPOATIX(song_, 3, nullptr), -1);
}

TEST_F(TempoMapTest, ClearingAlsoResetsTheSmpteFormat) {
  SEQINSTEMPO(song_, 480, 9000);
  SEQSETFPS(song_, 25);
  SEQSETFRAMEOFS(song_, 100);
  EXPECT_TRUE(SEQCLEARTEMPOMAP(song_, 0));
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 10}}));
  EXPECT_EQ(SEQGETFPS(song_), 30);
  EXPECT_EQ(SEQGETFRAMEOFS(song_), 0);
}

TEST_F(TempoMapTest, AfterDeletingTheFirstEntryRecalculationMovesTheNextToTheStart) {
  SetTempos(song_, {{0, 100}, {960, 60}});
  // Deletes the entry in force at 959, which is the one at 0.
  EXPECT_TRUE(SEQDELTEMPO(song_, 959));
  EXPECT_EQ(TemposOf(song_), (Tempos{{960, 60}}));
  // Before the recalculation the remaining entry keeps its old start, 4.8 seconds or frame 144. An
  // earlier frame such as 1 gives that entry's tick.
  EXPECT_EQ(SEQFRAME2TICKRNDOPT(song_, 1, Rounding::Down), 960);

  SEQRECALCTEMPOMAP(song_);
  // The last remaining entry cannot be deleted.
  EXPECT_FALSE(SEQDELTEMPO(song_, 0));
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 60}}));
  EXPECT_EQ(SEQTICK2FRAME(song_, 120), 30);
}

TEST_F(TempoMapTest, AFullMapOnlyReplacesAndAFailedCopyCutsNothing) {
  FillMap(scrap_);
  EXPECT_FALSE(SEQINSTEMPO(scrap_, 1, 5000));
  EXPECT_TRUE(SEQINSTEMPO(scrap_, 2, 5000));

  SetTempos(song_, {{0, 100}, {7, 80}});
  uint16_t found = true;
  // Copying merges into the target and does not clear it. Tick 7 has no entry in the full map, so
  // there is no room, and song_ must stay uncut although cutting was asked for.
  EXPECT_FALSE(SEQTEMPOCOPY(song_, scrap_, 0, 100, true, true, &found));
  EXPECT_FALSE(found);
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 100}, {7, 80}}));
  EXPECT_FALSE(SEQTEMPOPASTE(song_, scrap_, 1, 10, 1, true));
}

TEST_F(TempoMapTest, EnumeratesFromTheEntryInForceWithRealTimes) {
  using Call = std::tuple<HSEQ, int, uint32_t, int, uint64_t, uintptr_t>;
  // Static, because the procedure cannot capture and still has to reach it; it is cleared for the
  // case that the test runs more than once in a process.
  static std::vector<Call> calls;
  calls.clear();
  const auto note = [](HSEQ song, uint16_t index, uint32_t tick, uint16_t tempo, uint32_t high,
                       uint32_t low, uintptr_t lParam) {
    calls.emplace_back(song, index, tick, tempo, uint64_t{high} << 32 | low, lParam);
  };
  SetTempos(song_, {{10000, 90}, {20000, 60}, {20001, 70}});
  EXPECT_TRUE(SEQENUMTEMPOS(song_, 15000, 20000, note, 7));
  // Times are in microseconds multiplied by the ticks per beat: 10000 ticks at 600,000
  // microseconds a beat give 6,000,000,000. The next 10000 at 666,667 add 6,666,670,000. The end
  // tick is included, and a call with all zeros closes the list.
  EXPECT_THAT(calls, testing::ElementsAre(Call{song_, 1, 10000, 9000, 6'000'000'000, 7},
                                          Call{song_, 2, 20000, 6000, 12'666'670'000, 7}, Call{}));
  EXPECT_FALSE(SEQENUMTEMPOS(0, 0, 1, note, 0));
  EXPECT_FALSE(SEQENUMTEMPOS(song_, 0, 1, nullptr, 0));
}

TEST_F(TempoMapTest, AnEnumerationEndsWhenItsProcedureDestroysTheSong) {
  SetTempos(song_, {{10, 90}, {20, 60}});
  const auto destroy = [](HSEQ song, uint16_t, uint32_t, uint16_t, uint32_t, uint32_t,
                          uintptr_t count) {
    // Lets the closing call with zeros pass without being counted or destroying anything.
    if (!song) return;
    ++*reinterpret_cast<int*>(count);
    SEQDESTROYSEQ(song);
  };
  int count = 0;
  EXPECT_TRUE(SEQENUMTEMPOS(song_, 0, 100, destroy, reinterpret_cast<uintptr_t>(&count)));
  EXPECT_EQ(count, 1);
}

TEST_F(TempoMapTest, ChangeOfResolutionKeepsTheLastOfEntriesThatMeet) {
  SetTempos(song_, {{3, 90}, {120, 80}, {124, 70}});
  SEQSETPPQ(song_, 24);
  // Ticks are divided by 5 and rounded down: 3 becomes 0 and replaces the entry there, while 120
  // and 124 both become 24 and the later one stays.
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 90}, {24, 70}}));
}

TEST_F(TempoMapTest, CopyStartsWithTheTempoInForceAndCarriesTheSmpteFormat) {
  SetTempos(song_, {{0, 90}, {1000, 80}, {2000, 70}});
  SEQSETFPS(song_, 25);
  SEQSETFRAMEOFS(song_, 250);
  uint16_t found = false;
  EXPECT_TRUE(SEQTEMPOCOPY(song_, scrap_, 400, 1999, false, false, &found));
  EXPECT_TRUE(found);
  // The tempo in force at 400 becomes the entry at 0, and 1000 moves to 1000 - 400 = 600.
  EXPECT_EQ(TemposOf(scrap_), (Tempos{{0, 90}, {600, 80}}));
  EXPECT_EQ(SEQGETFPS(scrap_), 25);
  EXPECT_EQ(SEQGETFRAMEOFS(scrap_), 250);

  EXPECT_TRUE(SEQTEMPOCOPY(song_, scrap_, 1001, 1999, false, false, &found));
  // The flag tells whether an entry lies inside the range. The copy succeeds without one, since
  // there is still a tempo in force.
  EXPECT_FALSE(found);
}

TEST_F(TempoMapTest, Cut) {
  const struct {
    uint32_t from, thru;
    bool close_gap;
    Tempos left;
  } kCases[] = {
      {960, 1919, false, {{0, 100}, {1920, 70}}},
      {480, 1439, true, {{0, 100}, {960, 70}}},
      {100, 100, true, {{0, 100}, {959, 80}, {1919, 70}}},
      {0, 479, false, {{0, 100}, {960, 80}, {1920, 70}}},
      {0, 479, true, {{0, 100}, {480, 80}, {1440, 70}}},
      {0, 959, true, {{0, 80}, {960, 70}}},
      {0, UINT32_MAX, true, {{0, 100}}},
      {1000, 10, true, {{0, 100}, {960, 80}, {1920, 70}}},
  };
  for (const auto& [from, thru, close_gap, left] : kCases) {
    SetTempos(song_, {{0, 100}, {960, 80}, {1920, 70}});
    // A target of 0 means cutting without keeping a copy.
    EXPECT_TRUE(SEQTEMPOCOPY(song_, 0, from, thru, true, close_gap, nullptr));
    EXPECT_EQ(TemposOf(song_), left) << from << ".." << thru;
  }
}

TEST_F(TempoMapTest, PasteLeavesEarlierEntriesAlone) {
  const struct {
    uint32_t at, length;
    uint16_t count;
    bool insert;
    Tempos result;
  } kCases[] = {
      {1920, 480, 1, false, {{0, 100}, {1920, 90}, {9600, 80}}},
      {1920, 480, 2, true, {{0, 100}, {1920, 90}, {2400, 90}, {10560, 80}}},
      {9120, 480, 1, false, {{0, 100}, {9120, 90}}},
      {0, 20000, 1, false, {{0, 90}}},
      {0, 480, 1, true, {{0, 90}, {480, 100}, {10080, 80}}},
      {0, 480, 0, false, {{0, 100}, {9600, 80}}},
      {10, 0, UINT16_MAX, true, {{0, 100}, {10, 90}, {9600, 80}}},
      {10, UINT32_MAX, UINT16_MAX, true, {{0, 100}, {10, 90}, {kMaxTime, 90}}},
  };
  SetTempos(scrap_, {{0, 90}});
  for (const auto& [at, length, count, insert, result] : kCases) {
    SetTempos(song_, {{0, 100}, {9600, 80}});
    EXPECT_TRUE(SEQTEMPOPASTE(scrap_, song_, at, length, count, insert));
    EXPECT_EQ(TemposOf(song_), result) << count << " of " << length << " at " << at;
  }
}

TEST_F(TempoMapTest, ASongCanBeItsOwnSource) {
  SetTempos(song_, {{0, 100}, {100, 80}});
  EXPECT_TRUE(SEQTEMPOPASTE(song_, song_, 200, 200, 1, true));
  EXPECT_TRUE(SEQTEMPOCOPY(song_, song_, 250, 400, false, false, nullptr));
  SEQSWAPTEMPOMAPS(song_, song_);
  // The paste adds 200 and 300. The copy then takes the tempo 100 in force at 250 to tick 0 and
  // moves 300 to 50, leaving the other entries in place.
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 100}, {50, 80}, {100, 80}, {200, 100}, {300, 80}}));
}

TEST_F(TempoMapTest, SwapExchangesEntriesAndSmpteFormat) {
  SetTempos(song_, {{0, 90}, {100, 80}});
  SEQSETFPS(song_, 24);
  SEQSWAPTEMPOMAPS(song_, scrap_);
  EXPECT_EQ(TemposOf(song_), (Tempos{{0, 100}}));
  EXPECT_EQ(TemposOf(scrap_), (Tempos{{0, 90}, {100, 80}}));
  EXPECT_EQ(SEQGETFPS(scrap_), 24);
  EXPECT_FALSE(SEQSWAPTEMPOMAPS(song_, 7));
}

TEST_F(TempoMapTest, Ratios) {
  EXPECT_TRUE(SEQSETTEMPORATIO(song_, 2, 0x1FF));
  EXPECT_TRUE(SEQSELECTTEMPORATIO(song_, 2));
  EXPECT_FALSE(SEQSETTEMPORATIO(song_, 3, 1));
  EXPECT_FALSE(SEQSELECTTEMPORATIO(song_, 3));
  EXPECT_EQ(SEQGETTEMPORATIO(song_, 3), 0);
  // 255 is the highest ratio; 0x1FF reads back as that.
  EXPECT_EQ(SEQGETTEMPORATIO(song_, SEQWHICHTEMPORATIO(song_)), 255);

  char text[5];
  EXPECT_STREQ(SEQTEMPORATIO2STR(SEQGETTEMPORATIO(song_, 0), text), "0.50");
  // A ratio is in 64ths, and the text is cut, not rounded: 65/64 is 1.0156 and shows as 1.01.
  EXPECT_STREQ(SEQTEMPORATIO2STR(65, text), "1.01");
  EXPECT_STREQ(SEQTEMPORATIO2STR(UINT16_MAX, text), "3.98");
  EXPECT_EQ(SEQTEMPORATIO2STR(64, nullptr), nullptr);
}

}  // namespace
}  // namespace test
