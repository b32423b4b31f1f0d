#include "tests/support/engine_fixture.h"

#include <fmt/format.h>

void PrintTo(const EventRecord& event, std::ostream* out) {
  *out << fmt::format("{{at {}: {:02X} {} {} for {}}}", event.Time(), event.status, event.data1,
                      event.data2, event.duration);
}

namespace test {

HSTREAM AddStream(HSEQ sequence, const Events& events, uint16_t track) {
  const HSTREAM stream = SEQCREATESTREAM(sequence, 0, 0);
  SEQSETSTREAMPARAM(stream, StreamMute, false);
  SEQSETSTREAMPARAM(stream, StreamTrackNumber, track);
  for (const EventRecord& event : events) {
    SEQPUTEVT(stream, &event);
    SEQNXTEVT(stream);
  }
  return stream;
}

Events EventsOf(HSTREAM stream) {
  const uint32_t position = SEQTELL(stream);
  Events events;
  SEQSEEK(stream, SeekOrigin::Start, 0);
  for (EventRecord event; SEQGETEVT(stream, &event); SEQNXTEVT(stream)) events.push_back(event);
  SEQSEEK(stream, SeekOrigin::Start, position);
  return events;
}

std::vector<HSTREAM> StreamsOf(HSEQ sequence) {
  std::vector<HSTREAM> streams;
  const auto collect = [](HSEQ, HSTREAM stream, uintptr_t list) {
    if (stream) reinterpret_cast<std::vector<HSTREAM>*>(list)->push_back(stream);
  };
  SEQENUMSTREAMS(sequence, collect, reinterpret_cast<uintptr_t>(&streams));
  return streams;
}

std::string NameOf(HSTREAM stream) {
  char name[kMaxStreamName + 1];
  SEQGETSTREAMNAME(stream, name, sizeof name);
  return name;
}

void EngineTest::SetUp() {
  const SeqHost host = {
      .context = this,
      .show_message = [](void* test, const char*, const char* text, MessageStyle) -> uint16_t {
        static_cast<EngineTest*>(test)->messages_.push_back(text);
        return true;
      }};
  ASSERT_TRUE(SEQSETHOST(&host));
  Open();
}

void EngineTest::TearDown() {
  SEQCLOSE();
  SEQSETHOST(nullptr);
}

void EngineTest::Reopen() {
  SEQCLOSE();
  Open();
}

void EngineTest::Open() {
  ASSERT_EQ(SEQOPEN(0, 0), OpenResult::Opened);
  song_ = SEQCREATESEQ(0, 0);
}

}  // namespace test
