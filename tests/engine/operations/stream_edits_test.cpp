/*
 * Checks how merging, cloning, inserting and deleting change a song's streams, first with plain
 * notes and then with an event kind whose events own payloads. Payloads keeps the ids that exist
 * in live_, and its Proc adds one at each granted copy and removes one at each release. The size
 * of that set thus shows a leak, and a message about an id outside it shows a use after release.
 */
#include <set>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using StreamEdits = EngineTest;

TEST_F(StreamEdits, AMergeTakesTheFirstStreamsSideInTiesAndItsParameters) {
  const HSTREAM a = AddStream(song_, {Note(10, 1), Note(30, 2)}, 7);
  const HSTREAM b = AddStream(song_, {Note(0, 3), Note(5, 4), Note(9, 5)});
  SEQSETSTREAMNAME(a, "Lead");

  // The flags consume a and keep b. The limit of 2 leaves out b's third event, and the offset of
  // 10 moves the others from 0 and 5 to 10 and 15.
  const HSTREAM merged = SEQMERGESTREAMS(song_, a, true, b, false, 2, 10);
  EXPECT_THAT(EventsOf(merged), ElementsAre(Note(10, 1), Note(10, 3), Note(15, 4), Note(30, 2)));
  EXPECT_EQ(NameOf(merged), "Lead");
  EXPECT_EQ(SEQGETSTREAMPARAM(merged, StreamTrackNumber), 7);
  EXPECT_EQ(SEQTELL(merged), 4u);
  EXPECT_THAT(StreamsOf(song_), ElementsAre(b, merged));
}

TEST_F(StreamEdits, AMergeWithAnEmptySideStillCutsMovesAndConsumes) {
  const HSEQ other = SEQCREATESEQ(0, 0);
  const HSTREAM empty = AddStream(song_, {}, 7);
  const HSTREAM b = AddStream(other, {Note(0, 1), Note(5, 2), Note(9, 3)});

  // The first event lands on kMaxTime - 1; the second would pass the end of the time range and is
  // held at kMaxTime.
  HSTREAM merged = SEQMERGESTREAMS(song_, empty, true, b, true, 2, kMaxTime - 1);
  merged = SEQMERGESTREAMS(song_, merged, true, 0, false, UINT32_MAX, 0);
  EXPECT_THAT(EventsOf(merged), ElementsAre(Note(kMaxTime - 1, 1), Note(kMaxTime, 2)));
  EXPECT_EQ(SEQGETSTREAMPARAM(merged, StreamTrackNumber), 7);
  EXPECT_THAT(StreamsOf(0), ElementsAre(merged));
}

TEST_F(StreamEdits, AMergeThatFindsNoSlotKeepsItsSources) {
  const HSTREAM a = AddStream(song_, {Note(0, 1)});
  const HSTREAM b = AddStream(song_, {Note(0, 2)});
  while (SEQCREATESTREAM(song_, 0, 0)) {
  }
  EXPECT_EQ(SEQMERGESTREAMS(song_, a, true, b, true, UINT32_MAX, 0), 0);
  EXPECT_EQ(SEQMERGESTREAMS(song_, 0, true, b, true, UINT32_MAX, 0), 0);
  EXPECT_EQ(SEQSTREAMLEN(a) + SEQSTREAMLEN(b), 2u);
}

// A kind that knows which of its payloads exist, and that runs out of copies when told to.
class Payloads : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    live_ = {};
    copies_left_ = 100;
    kind_ = SEQREGISTEREVENTKIND("Text", Proc, 0);
  }

  EventRecord Text(uint32_t time) const {
    EventRecord event = EventRecord::Make(time, kind_);
    GivePayload(event);
    return event;
  }

  static void GivePayload(EventRecord& event) {
    // SetUp does not reset last_id_, so no id is used twice and a stale one cannot pass for a live
    // one.
    event.SetPayload(++last_id_);
    live_.insert(last_id_);
  }

  static uint16_t Proc(KindMessage message, EventRecord* event, HFILE) {
    EXPECT_TRUE(live_.contains(event->Payload()));
    if (message == KindMessage::Release) live_.erase(event->Payload());
    if (message != KindMessage::Copy) return true;
    // With 1 left, the first copy is granted and the second refused. A refused event still carries
    // its source's payload, which must not be released on its behalf.
    if (copies_left_-- <= 0) return false;
    GivePayload(*event);
    return true;
  }

  static inline std::set<uint32_t> live_;
  static inline uint32_t last_id_ = 0x10000;
  static inline int copies_left_ = 0;
  uint8_t kind_ = 0;
};

TEST_F(Payloads, EveryCopyIsReleasedExactlyOnce) {
  const HSTREAM stream = AddStream(song_, {Text(0), Note(1, 60), Text(2)});
  const HSTREAM clone = SEQCLONESTREAM(song_, stream, true);
  // The stream and its clone hold two texts each, and inserting the clone into itself copies two
  // more, which makes six.
  EXPECT_TRUE(SEQINSERTRANGE(clone, 1, clone));
  EXPECT_EQ(live_.size(), 6u);

  const HSTREAM merged = SEQMERGESTREAMS(song_, stream, true, clone, true, UINT32_MAX, 0);
  SEQSEEK(merged, SeekOrigin::Start, 0);
  SEQMOVEEVT(merged, 100);
  EXPECT_EQ(live_.size(), 6u);

  // The caller owns this copy, so it outlives the song.
  EventRecord copy;
  ASSERT_TRUE(SEQGETEVTCOPY(merged, &copy));
  SEQDELEVT(merged);
  SEQDELETERANGE(merged, 0, 2);
  SEQDESTROYSEQ(song_);
  EXPECT_THAT(live_, ElementsAre(copy.Payload()));
}

TEST_F(Payloads, ARefusedCopyUndoesTheWholeCall) {
  const Events events = {Text(0), Text(1)};
  const HSTREAM stream = AddStream(song_, events);
  const HSTREAM target = AddStream(song_, {Note(0, 60)});

  // Each call needs two copies and gets one, so the first has to be released again.
  copies_left_ = 1;
  EXPECT_EQ(SEQCLONESTREAM(song_, stream, true), 0);
  copies_left_ = 1;
  EXPECT_FALSE(SEQINSERTRANGE(target, 0, stream));
  copies_left_ = 1;
  EXPECT_EQ(SEQMERGESTREAMS(song_, target, true, stream, true, UINT32_MAX, 0), 0);

  EXPECT_THAT(StreamsOf(song_), ElementsAre(stream, target));
  EXPECT_THAT(EventsOf(target), ElementsAre(Note(0, 60)));
  EXPECT_THAT(live_, ElementsAre(events[0].Payload(), events[1].Payload()));
  SEQCLOSE();
  EXPECT_THAT(live_, IsEmpty());
}

TEST_F(Payloads, KindsWithoutDataOrWithoutRegistrationAreNotCalled) {
  const uint8_t plain = SEQREGISTEREVENTKIND("Plain", Proc, kKindHasNoData);
  EventRecord text = Text(0);
  // The plain event carries no id from live_, so a call to Proc for it would fail the check there.
  const HSTREAM stream = AddStream(song_, {text, EventRecord::Make(0, plain)});
  EXPECT_TRUE(SEQCALLEVENTPROC(KindMessage::Play, &text, 0));

  EXPECT_FALSE(SEQUNREGISTEREVENTKIND("text"));
  EXPECT_TRUE(SEQUNREGISTEREVENTKIND("Text"));
  EXPECT_FALSE(SEQCALLEVENTPROC(KindMessage::Play, &text, 0));
  SEQDESTROYSTREAM(SEQCLONESTREAM(song_, stream, false));
  EXPECT_THAT(live_, ElementsAre(text.Payload()));
}

TEST_F(Payloads, ThereAreSixteenKindsWithNamesOfSixteenCharacters) {
  EXPECT_EQ(SEQREGISTEREVENTKIND("seventeen letters", Proc, 0), 0);
  // The fixture's own kind is number 1, so fifteen are left, and a repeated name is accepted.
  for (int kind = 2; kind <= kMaxEventKinds; ++kind) {
    EXPECT_EQ(SEQREGISTEREVENTKIND("sixteen letters.", Proc, 0), kind);
  }
  EXPECT_EQ(SEQREGISTEREVENTKIND("One more", Proc, 0), 0);
  SEQUNREGISTEREVENTKIND("Text");
  EXPECT_EQ(SEQREGISTEREVENTKIND("One more", Proc, 0), kind_);
}

}  // namespace
}  // namespace test
