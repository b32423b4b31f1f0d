/*
 * Keeps a song's markers in time order and copies, cuts and pastes them by way of a scrap song. An
 * unlocked marker is tied to its tick. A locked one is tied to a frame of real time, so its tick
 * is worked out again when tempo, resolution or frame offset change. Most expectations follow from
 * that difference.
 */
#include <string>

#include "tests/support/scrap_fixture.h"
#include "tests/support/song_markers.h"

namespace test {
namespace {

// Those named "locked" are. At the default tempo and resolution 200 ticks are a second.
void AddMarkers(HSEQ song, const Markers& markers) {
  for (const auto& [name, tick] : markers) {
    // A fatal assertion only leaves this helper, which has to return void for it; the calling test
    // goes on.
    ASSERT_TRUE(SEQINSMARKER(song, name.c_str(), tick, name == "locked"));
  }
}

using MarkerTest = ScrapSongTest;

TEST_F(MarkerTest, InsertsAfterThoseAtTheSameTick) {
  AddMarkers(song_, {{"b", 200}, {"d", 400}, {"c", 200}, {"a", 100}});
  EXPECT_EQ(MarkersOf(song_), (Markers{{"a", 100}, {"b", 200}, {"c", 200}, {"d", 400}}));
  EXPECT_EQ(SEQMARKERFORTIME(song_, 99), 0);
  // With several markers on one tick the last is found, and a tick before the first marker gives
  // index 0.
  EXPECT_EQ(SEQMARKERFORTIME(song_, 200), 2);
  EXPECT_EQ(SEQMARKERFORTIME(song_, UINT32_MAX), 3);
}

TEST_F(MarkerTest, AChangedTimeTakesItsPlaceOnlyWhenSorted) {
  AddMarkers(song_, {{"a", 100}, {"b", 200}, {"c", 300}});
  // Locking snaps the time to a whole frame, so 401 reads back as 400. The marker stays at index 0
  // although it is now the latest, and deleting index 1 therefore removes "b".
  EXPECT_TRUE(SEQSETMARKERTIME(song_, 0, 401, true));
  EXPECT_TRUE(SEQSETMARKERNAME(song_, 0, "locked"));
  EXPECT_TRUE(SEQDELMARKER(song_, 1));
  EXPECT_EQ(MarkersOf(song_), (Markers{{"locked", 400}, {"c", 300}}));
  SEQSORTMARKERS(song_, 0, 0);
  EXPECT_EQ(MarkersOf(song_), (Markers{{"c", 300}, {"locked", 400}}));
}

TEST_F(MarkerTest, NamesAreCutToFitAndBadIndexesRefused) {
  AddMarkers(song_, {{"Chorus", 100}});
  char name[4];
  EXPECT_EQ(SEQGETMARKERNAME(song_, 0, name, sizeof name), 3);
  EXPECT_STREQ(name, "Cho");
  EXPECT_EQ(SEQGETMARKERNAME(song_, 1, name, sizeof name), 0);
  EXPECT_STREQ(name, "");

  uint32_t tick = 5;
  EXPECT_FALSE(SEQGETMARKERTIME(song_, 1, &tick, nullptr));
  // A refused read still clears the output, so a caller cannot mistake an old value for a marker's
  // time.
  EXPECT_EQ(tick, 0);
  EXPECT_FALSE(SEQSETMARKERTIME(song_, 1, 0, false));
  EXPECT_FALSE(SEQSETMARKERNAME(song_, 1, "x"));
  EXPECT_FALSE(SEQDELMARKER(song_, 1));
}

TEST_F(MarkerTest, ALockedMarkerKeepsItsFrame) {
  AddMarkers(song_, {{"locked", 2000}, {"a", 2000}});
  // The locked marker sits at 10 s. At half tempo that is tick 1000, and at four times the
  // resolution 4000. An offset beyond its frame would put it before the song, so it stops at 0.
  SEQSETTEMPO(song_, 0, 5000);
  EXPECT_EQ(MarkersOf(song_), (Markers{{"locked", 1000}, {"a", 2000}}));
  SEQSETPPQ(song_, 480);
  EXPECT_EQ(MarkersOf(song_), (Markers{{"locked", 4000}, {"a", 8000}}));
  SEQSETFRAMEOFS(song_, 9000);
  EXPECT_EQ(MarkersOf(song_), (Markers{{"locked", 0}, {"a", 8000}}));
}

TEST_F(MarkerTest, ClosingTheGapMovesUnlockedMarkersAsFarAsEvents) {
  AddMarkers(song_, {{"a", 199}, {"b", 200}, {"c", 599}, {"d", 600}, {"locked", 800}, {"e", 900}});
  uint16_t found = false;
  EXPECT_TRUE(SEQMARKERCOPY(song_, scrap_, 200, 599, true, true, &found));
  EXPECT_TRUE(found);
  EXPECT_EQ(MarkersOf(scrap_), (Markers{{"b", 0}, {"c", 399}}));
  // Closing the gap moves later markers back by 400 ticks, but "locked" stays at 800. "e" thus
  // passes it, going from 900 to 500, and the list has to be put in order again.
  EXPECT_EQ(MarkersOf(song_), (Markers{{"a", 199}, {"d", 200}, {"e", 500}, {"locked", 800}}));

  // The range falls just between the markers at 200 and 500. Finding none is still a success, told
  // apart only by the flag.
  EXPECT_TRUE(SEQMARKERCOPY(song_, scrap_, 201, 499, false, false, &found));
  EXPECT_FALSE(found);
}

TEST_F(MarkerTest, PasteBlendsReplacesOrMakesRoom) {
  const struct {
    bool insert, replace;
    // Two passes of 150 ticks from 100 put "x" at 100 and 250. Making room moves unlocked markers
    // by 300 and takes precedence over replacing, while "locked" keeps its place.
    Markers result;
  } kCases[] = {
      {false, false, {{"a", 99}, {"b", 100}, {"x", 100}, {"locked", 200}, {"x", 250}, {"c", 400}}},
      {false, true, {{"a", 99}, {"x", 100}, {"x", 250}}},
      {true, true, {{"a", 99}, {"x", 100}, {"locked", 200}, {"x", 250}, {"b", 400}, {"c", 700}}},
  };
  AddMarkers(scrap_, {{"x", 0}});
  for (const auto& [insert, replace, result] : kCases) {
    const HSEQ song = SEQCREATESEQ(0, 0);
    AddMarkers(song, {{"a", 99}, {"b", 100}, {"locked", 200}, {"c", 400}});
    EXPECT_TRUE(SEQMARKERPASTE(scrap_, song, 100, 150, 2, insert, replace));
    EXPECT_EQ(MarkersOf(song), result);
  }
}

TEST_F(MarkerTest, APastedLockedMarkerKeepsItsRealDistanceWhateverTheOffset) {
  for (const uint32_t offset : {0, 108000}) {
    const HSEQ song = SEQCREATESEQ(0, 0);
    const HSEQ scrap = SEQCREATESEQ(0, 0);
    SEQSETFRAMEOFS(song, offset);
    // From tick 2000 on a second lasts 400 ticks instead of 200. The marker's distance of 200
    // ticks, or 1 s, becomes 400, and the pass length of 1000 ticks, or 5 s, becomes 2000: hence
    // 2400 and 4400.
    SEQINSTEMPO(song, 2000, 20000);
    AddMarkers(song, {{"locked", 600}});
    SEQMARKERCOPY(song, scrap, 400, 1399, true, false, nullptr);
    EXPECT_EQ(MarkersOf(scrap), (Markers{{"locked", 200}}));
    SEQMARKERPASTE(scrap, song, 2000, 1000, 2, false, false);
    EXPECT_EQ(MarkersOf(song), (Markers{{"locked", 2400}, {"locked", 4400}})) << offset;
  }
}

TEST_F(MarkerTest, ACopyOfTheWholeListCanBeSwappedBackIn) {
  SEQSETPPQ(song_, 480);
  SEQSETTEMPO(song_, 0, 5000);
  SEQSETFRAMEOFS(song_, 108000);
  AddMarkers(song_, {{"a", 100}, {"locked", 2000}});
  SEQMARKERCOPY(song_, scrap_, 0, kMaxTime, true, false, nullptr);
  // The scrap song has another resolution, tempo and offset, yet the round trip must restore the
  // same ticks. The cut emptied the song's own list, and that is what the scrap song gets.
  SEQSWAPMARKERMAPS(song_, scrap_);
  EXPECT_EQ(MarkersOf(song_), (Markers{{"a", 100}, {"locked", 2000}}));
  EXPECT_EQ(SEQNUMMARKERS(scrap_), 0);
}

TEST_F(MarkerTest, ASongCanBeItsOwnSourceAndTimesSaturate) {
  AddMarkers(song_, {{"a", 100}});
  EXPECT_TRUE(SEQMARKERCOPY(song_, song_, 50, UINT32_MAX, false, false, nullptr));
  // The copy above added a marker at 50 to the one at 100. Pasting both at 60 gives 110 and 160,
  // and the old one at 100, pushed on by the huge length, stops at kMaxTime.
  EXPECT_TRUE(SEQMARKERPASTE(song_, song_, 60, UINT32_MAX, 1, true, false));
  EXPECT_EQ(MarkersOf(song_), (Markers{{"a", 50}, {"a", 110}, {"a", 160}, {"a", kMaxTime}}));
}

}  // namespace
}  // namespace test
