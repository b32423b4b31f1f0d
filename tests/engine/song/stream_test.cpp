/*
 * Exercises event streams: their parameters and names, the cursor, and the edits that insert,
 * replace, delete, move, displace and sort events. Tests fill a stream with AddStream, act on it
 * through its handle and read it back with EventsOf to compare whole lists. Insertion, replacement
 * and moving work at the stream's cursor, so a seek has to come first. Inserting keeps the
 * position asked for and does not sort by time.
 */
#include <random>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using Streams = EngineTest;

TEST_F(Streams, ANewStreamIsMutedAndItsBlockShowsWhatWasSet) {
  const HSTREAM stream = SEQCREATESTREAM(song_, 0, 0);
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamMute), 1);
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamChannel), -1);
  SEQSETSTREAMPARAM(stream, StreamKeyOffset, -5);
  SEQSETSTREAMPARAM(stream, StreamTimeOffset, -70'000);
  SEQSETSTREAMPARAM(stream, StreamLoopCount, kEndlessLoop);
  EXPECT_FALSE(SEQSETSTREAMPARAM(stream, StreamParam(16), 1));

  StreamParamBlock block = {.size = 20};
  // The first call copies no parameters but corrects block.size from 20 to 22, which is what lets
  // the same block succeed on the second call.
  EXPECT_EQ(SEQGETSTREAMALLPARAMS(stream, &block), 22);
  EXPECT_EQ(block.key_offset, 0) << "a block that is too small is only told the size";
  SEQGETSTREAMALLPARAMS(stream, &block);
  EXPECT_EQ(block.key_offset, -5);
  // EXPECT_EQ takes its arguments by reference; the braces hand it an int32_t copy instead of the
  // member.
  EXPECT_EQ(int32_t{block.time_offset}, -70'000);
  EXPECT_EQ(block.loop_count, kEndlessLoop);
}

TEST_F(Streams, NamesAreCutToTheLimitAndToTheBuffer) {
  const HSTREAM stream = AddStream(song_, {});
  SEQSETSTREAMNAME(stream, std::string(200, 'x').c_str());
  char name[300];
  EXPECT_EQ(SEQGETSTREAMNAME(stream, name, sizeof name), kMaxStreamName);
  // The count leaves out the terminator, which takes the fourth byte.
  EXPECT_EQ(SEQGETSTREAMNAME(stream, name, 4), 3);
  EXPECT_STREQ(name, "xxx");
}

TEST_F(Streams, SeekingStaysInsideAndSearchesStepOverEqualTimes) {
  const HSTREAM stream = AddStream(song_, {Note(0, 1), Note(10, 2), Note(10, 3), Note(1000, 4)});
  // A start position of -1 ends up behind the last event, whereas stepping back too far from the
  // cursor or the end stops at 0.
  EXPECT_EQ(SEQSEEK(stream, SeekOrigin::Start, -1), 4u);
  EXPECT_EQ(SEQSEEK(stream, SeekOrigin::Current, -3), 1u);
  EXPECT_EQ(SEQSEEK(stream, SeekOrigin::Current, -3), 0u);
  EXPECT_EQ(SEQSEEK(stream, SeekOrigin::BackFromEnd, 9), 0u);
  EXPECT_EQ(SEQSEEK(stream, SeekOrigin::BackFromEnd, 1), 3u);
  EXPECT_FALSE(SEQNXTEVT(stream));
  EXPECT_TRUE(SEQEOS(stream));

  EXPECT_EQ(SEQEVTATTIMEGE(stream, 10), 1u);
  EXPECT_EQ(SEQEVTATTIMEGT(stream, 10), 3u);
  // When no event is late enough, the answer is the number of events, not an error.
  EXPECT_EQ(SEQEVTATTIMEGT(stream, UINT32_MAX), 4u);
  // Measures count from 1 and last 480 ticks here, so measure 2 is 480 to 959 and the note at 1000
  // falls in measure 3.
  EXPECT_FALSE(SEQMEASHASEVTS(stream, 2));
  EXPECT_TRUE(SEQMEASHASEVTS(stream, 3));
}

TEST_F(Streams, RandomEditsAgreeWithAPlainVector) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(1);
  const HSTREAM stream = AddStream(song_, {});
  Events model;
  for (int step = 0; step < 20'000; ++step) {
    // The index may equal the size, which inserts at the end; replacing and deleting are skipped
    // there because no event exists at that place.
    const uint32_t index = random() % (model.size() + 1);
    const EventRecord event = Note(step, step % 128);
    SEQSEEK(stream, SeekOrigin::Start, index);
    // Seven steps in ten insert one event and about two delete one to three, so the stream keeps
    // growing, to some thousands of events.
    if (const int choice = random() % 10; choice < 7) {
      SEQINSEVT(stream, &event);
      model.insert(model.begin() + index, event);
    } else if (index < model.size() && choice < 9) {
      const uint32_t end = std::min<uint32_t>(index + 1 + random() % 3, model.size());
      SEQDELETERANGE(stream, index, end);
      model.erase(model.begin() + index, model.begin() + end);
    } else if (index < model.size()) {
      SEQPUTEVT(stream, &event);
      model[index] = event;
    }
  }
  EXPECT_EQ(EventsOf(stream), model);
  EXPECT_EQ(EventsOf(SEQCLONESTREAM(song_, stream, false)), model);
}

TEST_F(Streams, AMovedEventGoesAheadOfThoseAtItsNewTime) {
  const HSTREAM stream = AddStream(song_, {Note(0, 1), Note(10, 2), Note(20, 3)});
  SEQSEEK(stream, SeekOrigin::BackFromEnd, 1);
  EXPECT_EQ(SEQMOVEEVT(stream, 0), 0u);
  // The cursor follows the moved event, so this second move needs no new seek.
  EXPECT_EQ(SEQMOVEEVT(stream, 10), 1u);
  EXPECT_THAT(EventsOf(stream), ElementsAre(Note(0, 1), Note(10, 3), Note(10, 2)));
}

TEST_F(Streams, DeletingARangeTellsWhetherThereWasOne) {
  const HSTREAM stream = AddStream(song_, Events(8, Note(0, 60)));
  EXPECT_EQ(SEQDELETERANGE(stream, 5, 5), 5u);
  // The result is not a count: removing the six events from 2 on answers 1, while the empty range
  // above answers its own start, 5.
  EXPECT_EQ(SEQDELETERANGE(stream, 2, 100), 1u);
  EXPECT_EQ(SEQTELL(stream), 2u);
  SEQDELETERANGE(stream, 0, 2);
  EXPECT_EQ(SEQDELETERANGE(stream, 5, 9), 0u);
}

TEST_F(Streams, DisplacedEventsStayInOrderAndInRange) {
  const HSTREAM stream = AddStream(song_, {Note(10, 1), Note(50, 2), Note(100, 3), Note(150, 4)});
  SEQDISPLACEEARLIER(stream, 100, 90);
  // Events from time 100 on move 90 earlier, so 100 becomes 10 and 150 becomes 60. The moved note
  // lands behind the one already at 10.
  EXPECT_THAT(EventsOf(stream), ElementsAre(Note(10, 1), Note(10, 3), Note(50, 2), Note(60, 4)));

  // The answer is the index of the first event displaced. Its time would pass kMaxTime and stops
  // there, just as times below zero stop at 0 in the next call.
  EXPECT_EQ(SEQDISPLACELATER(stream, 55, kMaxTime), 3u);
  SEQDISPLACEEARLIER(stream, 0, 20);
  EXPECT_THAT(EventsOf(stream),
              ElementsAre(Note(0, 1), Note(0, 3), Note(30, 2), Note(kMaxTime - 20, 4)));
}

TEST_F(Streams, SortingKeepsEachPatchAheadOfItsNote) {
  Events shuffled, sorted;
  for (uint32_t time = 0; time < 100; ++time) {
    const Events pair = {EventRecord::Make(time, StatusByte(EventKind::Patch), 5), Note(time, 60)};
    // Putting each pair in front gives descending times but leaves the patch ahead of its note, so
    // the sort must not turn around events of equal time.
    shuffled.insert(shuffled.begin(), pair.begin(), pair.end());
    sorted.insert(sorted.end(), pair.begin(), pair.end());
  }
  const HSTREAM stream = AddStream(song_, shuffled);
  SEQTEMPORALSORT(stream);
  EXPECT_EQ(EventsOf(stream), sorted);
}

}  // namespace
}  // namespace test
