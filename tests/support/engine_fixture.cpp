/*
 * Wraps the sequencer's C-style calls for tests and brings the engine up and down around each one.
 * SetUp fills the host table and writes the settings before Open hands the host over and opens the
 * engine; TearDown closes it before withdrawing the host, which points into the fixture. The
 * stream helpers copy events, handles and names into ordinary containers and strings.
 */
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
    // Steps past the event just put, so that the next one follows it.
    SEQNXTEVT(stream);
  }
  return stream;
}

Events EventsOf(HSTREAM stream) {
  // Kept and restored, so that reading the events leaves the stream where the caller had it.
  const uint32_t position = SEQTELL(stream);
  Events events;
  SEQSEEK(stream, SeekOrigin::Start, 0);
  for (EventRecord event; SEQGETEVT(stream, &event); SEQNXTEVT(stream)) events.push_back(event);
  SEQSEEK(stream, SeekOrigin::Start, position);
  return events;
}

std::vector<HSTREAM> Enumerated(const std::function<void(StreamEnumProc, uintptr_t)>& enumerate) {
  std::vector<HSTREAM> streams;
  // A lambda without captures converts to the plain function pointer that the call wants, so the
  // vector travels as the integer argument. Null streams are skipped.
  const auto collect = [](HSEQ, HSTREAM stream, uintptr_t list) {
    if (stream) reinterpret_cast<std::vector<HSTREAM>*>(list)->push_back(stream);
  };
  enumerate(collect, reinterpret_cast<uintptr_t>(&streams));
  return streams;
}

std::vector<HSTREAM> StreamsOf(HSEQ sequence) {
  return Enumerated(std::bind_front(SEQENUMSTREAMS, sequence));
}

std::string NameOf(HSTREAM stream) {
  // One more than the longest name, for the terminating null.
  char name[kMaxStreamName + 1];
  SEQGETSTREAMNAME(stream, name, sizeof name);
  return name;
}

void EngineTest::SetUp() {
  // It cannot capture either, so the test comes back through context. answer_ is read at each
  // message, so a test may change it between two.
  const auto show_message = [](void* context, const char*, const char* text, MessageStyle) {
    auto* test = static_cast<EngineTest*>(context);
    test->messages_.push_back(text);
    return uint16_t{test->answer_};
  };
  host_ = {.context = this, .show_message = show_message, .midi = &midi_, .timer = &timer_};
  WriteSettings("");
  Open();
}

void EngineTest::TearDown() {
  SEQCLOSE();
  SEQSETHOST(nullptr);
}

void MachineTest::WriteSettings(const std::string& options, const std::vector<std::string>& outputs,
                                const std::vector<std::string>& inputs) const {
  std::string text = "[Options]\n" + options + "\n";
  // Outputs A and B give the lines "0=A" and "1=B" under "[MIDI Output Devices]"; an empty list
  // leaves just the heading.
  for (const auto& [section, names] : {std::pair("Output", outputs), std::pair("Input", inputs)}) {
    text += fmt::format("[MIDI {} Devices]\n", section);
    for (size_t port = 0; port < names.size(); ++port) {
      text += fmt::format("{}={}\n", port, names[port]);
    }
  }
  home_.Write("QEZSEQ.INI", text);
}

void EngineTest::Reopen() {
  SEQCLOSE();
  Open();
}

void EngineTest::Open() {
  // A failed assertion leaves Open at once, so no song is made without an open engine.
  ASSERT_TRUE(SEQSETHOST(&host_));
  ASSERT_EQ(SEQOPEN(0, 0), OpenResult::Opened);
  song_ = SEQCREATESEQ(0, 0);
}

}  // namespace test
