#include "tests/engine/files/midi_file_fixture.h"

#include <span>
#include <sstream>
#include <utility>

#include <fmt/format.h>

namespace test {
namespace {

constexpr uint8_t kTextMeta = 0x01;

std::vector<uint8_t> FromHex(std::string_view hex) {
  std::istringstream words{std::string(hex)};
  std::vector<uint8_t> bytes;
  for (int byte; words >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
  return bytes;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  return fmt::format("{:02X}", fmt::join(bytes, " "));
}

std::string Word(size_t word) {
  return fmt::format("{:02X} {:02X}", word >> 8, word & 0xFF);
}

}  // namespace

std::string TrackChunk(std::string_view events) {
  const auto bytes = FromHex(events);
  return fmt::format(" 4D 54 72 6B {} {} {}", Word(bytes.size() >> 16), Word(bytes.size() & 0xFFFF),
                     ToHex(bytes));
}

std::string MidiHeader(int format, int tracks, int division) {
  return fmt::format("4D 54 68 64 00 00 00 06 {} {} {}", Word(format), Word(tracks),
                     Word(division));
}

std::string MidiFile(int format, int division, const std::vector<std::string>& tracks) {
  std::string file = MidiHeader(format, static_cast<int>(tracks.size()), division);
  for (const std::string& events : tracks) file += TrackChunk(events + " 00 FF 2F 00");
  return file;
}

HSEQ LoadMidi(std::string_view file) {
  const auto bytes = FromHex(file);
  const HMEMORY block = SEQMEMCREATE(bytes.data(), bytes.size());
  const HSEQ song = SEQLOADMIDIFILE(nullptr, block);
  SEQMEMFREE(block);
  return song;
}

std::string SaveMidi(HSEQ song) {
  HMEMORY block = 0;
  EXPECT_TRUE(SEQSAVEMIDIFILE(song, nullptr, &block));
  std::string file = ToHex({static_cast<const uint8_t*>(SEQMEMDATA(block)), SEQMEMSIZE(block)});
  SEQMEMFREE(block);
  return file;
}

void MidiFileTest::SetUp() {
  EngineTest::SetUp();
  texts_.clear();
  text_kind_ = SEQREGISTEREVENTKIND("Text", TextProc, kKindNotPlayed);
}

EventRecord MidiFileTest::TextEvent(uint32_t time, std::string text) {
  auto event = EventRecord::Make(time, text_kind_);
  Attach(event, std::move(text));
  return event;
}

void MidiFileTest::Attach(EventRecord& event, std::string text) {
  event.SetPayload(texts_.empty() ? 1 : texts_.rbegin()->first + 1);
  texts_[event.Payload()] = std::move(text);
}

// Its texts are short enough for a length of one byte, and it declines to write an empty one.
uint16_t MidiFileTest::TextProc(KindMessage message, EventRecord* event, HFILE file) {
  if (message == KindMessage::Release) {
    texts_.erase(event->Payload());
  } else if (message == KindMessage::LoadMidi) {
    if (file == kQueryOnly) return event->status == kTextMeta;
    uint8_t length = 0;
    SEQIOREAD(file, &length, 1);
    std::string text(length, ' ');
    SEQIOREAD(file, text.data(), length);
    Attach(*event, text);
  } else if (message == KindMessage::SaveMidi) {
    const std::string& text = texts_.at(event->Payload());
    if (file == kQueryOnly) return !text.empty();
    const uint8_t head[] = {0xFF, kTextMeta, static_cast<uint8_t>(text.size())};
    return SEQIOWRITE(file, head, sizeof head) && SEQIOWRITE(file, text.data(), text.size());
  }
  return true;
}

}  // namespace test
