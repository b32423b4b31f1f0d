/*
 * Converts between ticks and measures, beats and ticks through a map of meter changes, and edits
 * that map. Each entry holds from its measure until the next, so its tick depends on the meters
 * before it and on the resolution. Changing an early entry therefore moves the later ones in ticks
 * but not in measures. Helpers write and read whole maps as pairs, which lets the cut and paste
 * tests state complete results.
 */
#include <array>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/scrap_fixture.h"

namespace test {
namespace {

// The second argument is a power of two, so this is three eighths: 180 ticks a measure at the
// default resolution.
constexpr MeterWord kThreeEight = MakeMeter(3, 3);

// Measures and quarter notes to the measure.
using Meters = std::vector<std::pair<uint16_t, int>>;

void SetMeters(HSEQ song, const Meters& meters) {
  // Clearing leaves one entry at measure 1, so a map set here begins with 4 beats unless the list
  // gives measure 1 itself.
  SEQCLEARMETERMAP(song, 0, kCommonTime);
  for (const auto& [measure, beats] : meters) SEQINSMETER(song, measure, 0, MakeMeter(beats, 2));
}

Meters MetersOf(HSEQ song) {
  Meters meters;
  for (uint16_t index = 0; index < SEQGETMETERMAPLEN(song); ++index) {
    uint16_t measure = 0;
    const int beats = BeatsOf(SEQGETMETERATIX(song, index, &measure));
    meters.emplace_back(measure, beats);
  }
  return meters;
}

class MeterMapTest : public ScrapSongTest {
 protected:
  std::string TextAt(uint32_t tick, bool pad = true) const {
    char text[16];
    // The text is copied into the returned string before the local buffer goes away.
    return SEQTICK2MBTSTR(song_, tick, text, pad);
  }
};

TEST_F(MeterMapTest, ConvertsAcrossAChangeOfMeter) {
  EXPECT_TRUE(SEQINSMETER(song_, 3, 0, kThreeEight));
  EXPECT_EQ(SEQMBT2TICK(song_, 4, 1, 0), 1140);
  EXPECT_EQ(SEQMBT2TICK(song_, 2, 6, 130), 1210);  // Beats and ticks simply add on.
  EXPECT_EQ(TextAt(481), "2:01:001");
  EXPECT_EQ(TextAt(481, false), "2:1:001");
  EXPECT_EQ(SEQMETERIXBYTICK(song_, 959), 0);
  EXPECT_EQ(SEQMETERIXBYTICK(song_, 960), 1);

  uint16_t measure = 0;
  uint16_t beat = 0;
  // Measure 4 starts at 960 + 180 = 1140. Tick 1319 is 179 further on, which is two beats of 60
  // and 59 ticks.
  EXPECT_EQ(SEQTICK2MBT(song_, 1319, &measure, &beat, nullptr), 59);
  EXPECT_EQ(std::tuple(measure, beat), std::tuple(4, 3));
}

TEST_F(MeterMapTest, StepsToMeasuresAndBeats) {
  SEQINSMETER(song_, 3, 0, kThreeEight);
  SEQINSMETER(song_, 4, 0, kCommonTime);
  using Steps = std::array<uint32_t, 4>;
  // The previous measure and beat, the next beat and measure.
  const std::pair<uint32_t, Steps> kCases[] = {
      {0, {0, 0, 120, 480}},          {130, {0, 120, 240, 480}},
      {959, {480, 840, 960, 960}},    {960, {480, 840, 1020, 1140}},
      {1020, {960, 960, 1080, 1140}}, {1140, {960, 1080, 1260, 1620}},
  };
  for (const auto& [tick, steps] : kCases) {
    EXPECT_EQ((Steps{SEQTICKPREVMEAS(song_, tick), SEQTICKPREVBEAT(song_, tick),
                     SEQTICKNEXTBEAT(song_, tick), SEQTICKNEXTMEAS(song_, tick)}),
              steps);
  }
}

TEST_F(MeterMapTest, SettingChangesTheEntryInForceAndMovesLaterOnes) {
  SetMeters(song_, {{3, 2}});
  // Tick 959 lies under the first entry, so that one is changed. Its two measures shrink from 480
  // to 180 ticks, which moves measure 3 from 960 to 360. The key of -3 reads back as the byte 253.
  EXPECT_TRUE(SEQSETMETER(song_, 959, -3, kThreeEight));
  EXPECT_EQ(SEQGETMETER(song_, 359), 253 << 16 | kThreeEight);
  EXPECT_EQ(SEQGETMETER(song_, 360), MakeMeter(2, 2));

  uint16_t measure = 77;
  EXPECT_EQ(SEQGETMETERATIX(song_, 9, &measure), kCommonTime);
  EXPECT_EQ(measure, 77);
}

TEST_F(MeterMapTest, RefusesMeasureZeroAFullMapAndDeletingTheOnlyEntry) {
  EXPECT_FALSE(SEQINSMETER(song_, 0, 0, kThreeEight));
  EXPECT_FALSE(SEQDELMETER(song_, 1));
  EXPECT_FALSE(SEQMETERCOPY(song_, scrap_, 0, 4, false, false, nullptr));
  EXPECT_FALSE(SEQMETERCOPY(song_, scrap_, 4, 3, false, false, nullptr));
  EXPECT_FALSE(SEQMETERPASTE(scrap_, song_, 0, 1, 1, true));

  // Each pass adds an entry one measure on, until the map is full at 5041. Measure 5000 can still
  // be set afterwards because it replaces an entry, while 6000 would need a new one.
  EXPECT_FALSE(SEQMETERPASTE(scrap_, song_, 1, 1, UINT16_MAX, false));
  EXPECT_EQ(SEQGETMETERMAPLEN(song_), 5041);
  EXPECT_FALSE(SEQINSMETER(song_, 6000, 0, kThreeEight));
  EXPECT_TRUE(SEQINSMETER(song_, 5000, 0, kThreeEight));
}

TEST_F(MeterMapTest, AfterDeletingTheFirstEntryRecalculationMovesTheNextToTheStart) {
  SetMeters(song_, {{3, 2}, {5, 3}});
  // Measure 2 has no entry of its own, so the one in force, from measure 1, is deleted. Until the
  // recalculation tick 0 reads as measure 3.
  EXPECT_TRUE(SEQDELMETER(song_, 2));
  EXPECT_EQ(TextAt(0), "3:01:000");
  SEQRECALCMETERMAP(song_);
  EXPECT_EQ(MetersOf(song_), (Meters{{1, 2}, {5, 3}}));
  EXPECT_EQ(SEQMBT2TICK(song_, 5, 1, 0), 960);
}

TEST_F(MeterMapTest, LongMeasuresAndLongSongsDoNotWrap) {
  SEQSETPPQ(song_, 480);
  SEQCLEARMETERMAP(song_, 0, MakeMeter(35, 0));
  // 35 whole notes of 1920 ticks come to more than 16 bits can hold.
  EXPECT_EQ(SEQTICKNEXTMEAS(song_, 0), 67200);
  EXPECT_EQ(SEQMBT2TICK(song_, UINT16_MAX, 1, 0), UINT32_MAX);
  EXPECT_EQ(SEQMBT2TICK(song_, 0, 0, 0), 0);
  EXPECT_EQ(SEQTICKNEXTBEAT(song_, UINT32_MAX), UINT32_MAX);

  SEQCLEARMETERMAP(song_, 0, MakeMeter(1, 5));
  EXPECT_EQ(SEQTICK2MEAS(song_, kMaxTime), UINT16_MAX);
  // With 60 ticks to a measure this is past measure 65535. The measure number saturates, but the
  // tick must still be exact.
  EXPECT_EQ(SEQTICKPREVMEAS(song_, 6'000'001), 6'000'000);
}

TEST_F(MeterMapTest, BeatsAndMeasuresAreNeverEmpty) {
  SEQCLEARMETERMAP(song_, 0, MakeMeter(0, 255));
  // No beats and a vanishing beat length count as one beat of one tick, so tick 5 opens the sixth
  // measure.
  EXPECT_EQ(TextAt(5), "6:01:000");

  SEQCLEARMETERMAP(song_, 0, MakeMeter(2, 7));  // Three ticks a beat.
  // The beat would be 96 / 128 of a tick and is raised to one. Returning to 120 must give three
  // ticks again, so the length comes from the meter and not from the previous length.
  SEQSETPPQ(song_, 24);
  EXPECT_EQ(TextAt(5), "3:02:000");
  SEQSETPPQ(song_, 120);
  EXPECT_EQ(TextAt(5), "1:02:002");
}

TEST_F(MeterMapTest, ParsesText) {
  using Position = std::array<uint16_t, 3>;
  const std::pair<std::string, Position> kCases[] = {
      {"0:0", {1, 1, 0}}, {"12", {12, 1, 0}}, {"3|2.45 9", {3, 2, 45}}, {"123456:2", {1, 2, 0}}};
  for (auto [text, expected] : kCases) {
    Position position = {};
    EXPECT_TRUE(SEQMBTSTR2MBT(0, text.data(), &position[0], &position[1], &position[2]));
    EXPECT_EQ(position, expected) << text;
  }
  EXPECT_FALSE(SEQMBTSTR2MBT(song_, nullptr, nullptr, nullptr, nullptr));
}

TEST_F(MeterMapTest, EnumeratesFromTheEntryInForce) {
  using Call = std::tuple<HSEQ, int, uint32_t, int, int, MeterWord, uintptr_t>;
  // The callback is a lambda without captures, so its log has to be static; it is cleared because
  // it outlives the test.
  static std::vector<Call> calls;
  calls.clear();
  const MeterEnumProc note = [](auto... arguments) { calls.emplace_back(arguments...); };
  SEQINSMETER(song_, 3, -1, kThreeEight);
  SEQINSMETER(song_, 5, 2, kCommonTime);
  SEQINSMETER(song_, 6, 0, kCommonTime);
  EXPECT_TRUE(SEQENUMMETERS(song_, 4, 5, note, 7));
  // The entry at measure 3 is still in force in measure 4 and so comes first. Measure 5 starts at
  // 960 + 2 * 180 = 1320, and a call with all zeros closes the list.
  EXPECT_THAT(calls, testing::ElementsAre(Call{song_, 1, 960, 3, 255, kThreeEight, 7},
                                          Call{song_, 2, 1320, 5, 2, kCommonTime, 7}, Call{}));
}

TEST_F(MeterMapTest, SwappedMapsTakeTheResolutionOfTheirNewSong) {
  SEQSETPPQ(song_, 480);
  SetMeters(scrap_, {{3, 3}});
  SEQSWAPMETERMAPS(song_, scrap_);
  EXPECT_EQ(SEQGETPPQ(song_), 480);
  // Three measures of 4, 4 and 3 quarters, now counted at 480 ticks each. The other song receives
  // the plain map at its own 120.
  EXPECT_EQ(SEQMBT2TICK(song_, 4, 1, 0), 11 * 480);
  EXPECT_EQ(SEQMBT2TICK(scrap_, 4, 1, 0), 12 * 120);
}

TEST_F(MeterMapTest, CopyCountsMeasuresFromOne) {
  SetMeters(song_, {{2, 2}, {5, 3}, {9, 5}});
  uint16_t found = false;
  EXPECT_TRUE(SEQMETERCOPY(song_, scrap_, 3, 8, false, false, &found));
  EXPECT_TRUE(found);
  // Measure 3 has no entry, but the 2 beats in force there start the copy; measure 5 becomes
  // measure 3.
  EXPECT_EQ(MetersOf(scrap_), (Meters{{1, 2}, {3, 3}}));
  EXPECT_EQ(SEQMBT2TICK(scrap_, 4, 1, 0), 7 * 120);
}

TEST_F(MeterMapTest, Cut) {
  const struct {
    uint16_t from, thru;
    bool close_gap;
    Meters left;
  } kCases[] = {
      {3, 3, false, {{1, 4}, {5, 6}}},
      {1, 4, false, {{1, 4}, {5, 6}}},
      {2, 4, true, {{1, 4}, {3, 6}}},
      {3, 5, true, {{1, 4}, {3, 6}}},  // What was measure 5 keeps its meter.
      {1, 2, true, {{1, 4}, {2, 3}, {4, 6}}},
      {1, 3, true, {{1, 3}, {3, 6}}},
  };
  for (const auto& [from, thru, close_gap, left] : kCases) {
    SetMeters(song_, {{3, 3}, {5, 6}});
    EXPECT_TRUE(SEQMETERCOPY(song_, 0, from, thru, true, close_gap, nullptr));
    EXPECT_EQ(MetersOf(song_), left) << from << ".." << thru;
  }
}

TEST_F(MeterMapTest, PasteLeavesEarlierEntriesAlone) {
  const struct {
    uint16_t at, length, count;
    bool insert;
    Meters result;
  } kCases[] = {
      {3, 2, 1, false, {{1, 4}, {3, 2}, {4, 3}, {9, 6}}},
      {3, 2, 2, true, {{1, 4}, {3, 2}, {4, 3}, {5, 2}, {6, 3}, {13, 6}}},
      {1, 10, 1, false, {{1, 2}, {2, 3}}},
      {3, UINT16_MAX, 1, true, {{1, 4}, {3, 2}, {4, 3}, {UINT16_MAX, 6}}},
  };
  SetMeters(scrap_, {{1, 2}, {2, 3}});
  for (const auto& [at, length, count, insert, result] : kCases) {
    SetMeters(song_, {{9, 6}});
    EXPECT_TRUE(SEQMETERPASTE(scrap_, song_, at, length, count, insert));
    EXPECT_EQ(MetersOf(song_), result) << count << " of " << length << " at " << at;
  }
}

}  // namespace
}  // namespace test
