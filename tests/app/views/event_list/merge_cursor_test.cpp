/*
 * Checks that a cursor over several tracks steps and seeks through their events in the order of
 * one merged list. FillTracks puts random events into the song and sorts the same events on its
 * own, and the tests compare the cursor with that list by track and position. The fixture holds
 * the document and the random generator, whose fixed seed makes a failure repeatable.
 */
#include "app/views/event_list/merge_cursor.h"

#include <algorithm>
#include <random>

#include "app/shell/document/document.h"
#include "tests/support/engine_fixture.h"

namespace lumarok {
namespace {

using namespace test;

class MergeCursorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    document_.Reset(song_);
  }

  // Crowded ticks, the last one among them. Answers the events as the list must order them.
  std::vector<ListedEvent> FillTracks(const std::vector<int>& tracks) {
    std::vector<ListedEvent> merged;
    for (const int track : tracks) {
      Events events;
      for (int index = 0; index < 150; ++index) {
        // Twelve possible ticks for 150 events force ties within a track and make them all but
        // certain between tracks. Slot 3 gives 3 * 3 * 999 = 8991, slot 11 the last tick.
        const uint32_t slot = random_() % 12;
        events.push_back(Note(slot == 11 ? kMaxTime : slot * slot * 999, index % 128));
      }
      std::ranges::stable_sort(events, {}, &EventRecord::Time);
      document_.tracks[track].stream = AddStream(song_, events);
      for (uint32_t at = 0; at < events.size(); ++at) merged.push_back({track, at, events[at]});
    }
    // Ties go to the lower track number, so {9, 2, 200} still lists track 2 before 9. Within a
    // track the stable sort keeps the order of the stream.
    std::ranges::stable_sort(merged, {}, [](const ListedEvent& listed) {
      return std::pair(listed.event.Time(), listed.track);
    });
    return merged;
  }

  // The end has no event and becomes track -1, which no listed event has.
  static std::pair<int, uint32_t> Place(const std::optional<ListedEvent>& listed) {
    return listed ? std::pair(listed->track, listed->position) : std::pair(-1, 0u);
  }

  Document document_;
  std::mt19937 random_{7};
};

TEST_F(MergeCursorTest, StepsThroughTheSameOrderBothWays) {
  const std::vector<ListedEvent> merged = FillTracks({9, 2, 200});
  // FillTracks gives track 5 no stream, so it must add nothing to the total.
  MergeCursor cursor(document_, {9, 2, 200, 5});
  ASSERT_EQ(cursor.Total(), merged.size());
  EXPECT_FALSE(cursor.MergeCursorPrev());
  for (const ListedEvent& expected : merged) {
    ASSERT_EQ(Place(cursor.MergeCursorEvent()), Place(expected));
    ASSERT_TRUE(cursor.MergeCursorNext());
  }
  EXPECT_FALSE(cursor.MergeCursorEvent());
  EXPECT_FALSE(cursor.MergeCursorNext());
  for (size_t index = merged.size(); index-- > 0;) {
    ASSERT_TRUE(cursor.MergeCursorPrev());
    ASSERT_EQ(Place(cursor.MergeCursorEvent()), Place(merged[index]));
  }
}

TEST_F(MergeCursorTest, EveryKindOfSeekReachesItsEvent) {
  const std::vector<ListedEvent> merged = FillTracks({0, 1, 2, 3});
  const int64_t total = merged.size();
  MergeCursor cursor(document_, {0, 1, 2, 3});
  int64_t at = 0;
  for (int round = 0; round < 1000; ++round) {
    const int64_t target = random_() % total;
    const ListedEvent& expected = merged[target];
    if (round % 4 == 0) at = cursor.MergeCursorSeekIndex(SeekOrigin::Start, target);
    if (round % 4 == 1) at = cursor.MergeCursorSeekIndex(SeekOrigin::Current, target - at);
    // BackFromEnd counts from the place after the last event: of 600 events, target 599 is 1 back.
    if (round % 4 == 2) at = cursor.MergeCursorSeekIndex(SeekOrigin::BackFromEnd, total - target);
    if (round % 4 == 3) at = cursor.SeekEvent(expected.track, expected.position);
    ASSERT_EQ(at, target);
    ASSERT_EQ(Place(cursor.MergeCursorEvent()), Place(expected));
  }
  // Seeks past either end are held to 0 and the total, and the total is a valid place without an
  // event.
  EXPECT_EQ(cursor.MergeCursorSeekIndex(SeekOrigin::Start, -5), 0u);
  EXPECT_EQ(cursor.MergeCursorSeekIndex(SeekOrigin::Start, total + 5), total);
  EXPECT_FALSE(cursor.MergeCursorEvent());
  EXPECT_EQ(cursor.SeekEvent(0, 9999), total);

  const auto after_start = std::ranges::count(merged, 0u, [](auto& e) { return e.event.Time(); });
  // Between tick 0 and tick 999 there are no events, so seeking tick 1 must pass those at 0 and
  // stop at the first one after them.
  EXPECT_EQ(cursor.MergeCursorSeekTime(1), after_start);
  EXPECT_EQ(Place(cursor.MergeCursorEvent()), Place(merged[after_start]));
}

TEST_F(MergeCursorTest, EmptyTracksHaveOnlyTheEnd) {
  document_.tracks[0].stream = AddStream(song_, {});
  MergeCursor cursor(document_, {0});
  EXPECT_EQ(cursor.MergeCursorSeekTime(50), 0u);
  EXPECT_EQ(cursor.MergeCursorSeekIndex(SeekOrigin::BackFromEnd, 1), 0u);
  EXPECT_FALSE(cursor.MergeCursorEvent());
}

}  // namespace
}  // namespace lumarok
