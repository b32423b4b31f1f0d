/*
 * Builds MIDI files as hex text and passes them to the load and save helpers. MidiFile joins a
 * header and one TrackChunk per track.
 */
#include "tests/engine/files/midi_file_fixture.h"

#include <fmt/format.h>

namespace test {
namespace {

std::string Word(size_t word) {
  // High byte first, as MIDI files store numbers. The value must fit 16 bits, which is why
  // TrackChunk splits its length in two.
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
  // A delta of 0 and the end-of-track event; an empty track thus still holds four bytes.
  for (const std::string& events : tracks) file += TrackChunk(events + " 00 FF 2F 00");
  return file;
}

HSEQ LoadMidi(std::string_view file) {
  return LoadHex(SEQLOADMIDIFILE, file);
}

std::string SaveMidi(HSEQ song) {
  return SaveHex(SEQSAVEMIDIFILE, song);
}

}  // namespace test
