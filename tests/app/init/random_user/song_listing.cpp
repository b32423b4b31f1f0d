/*
 * Turns a song into plain text, so that two songs can be compared as strings. One helper lists the
 * tracks with their events, one the maps and markers, one the sysx banks, and the exported
 * function joins the three in a fixed order. No handle is printed, and tracks and banks are sorted
 * by number, so the order in which the engine hands them out matters only among those that share a
 * number.
 */
#include "tests/app/init/random_user/song_listing.h"

#include <map>

#include <fmt/format.h>

#include "app/shell/document/program_events.h"
#include "app/shell/engine/song_access.h"
#include "platform/midi_system.h"

namespace test {
namespace {

// A note at tick 120 with status 92, key 60, velocity 80 and duration 119 becomes "120 92 60 80
// 119", indented by two spaces. A program change shows 0 in the last two places.
std::string EventLine(const EventRecord& event, const lumarok::ProgramEvents& program_events) {
  const std::string start = fmt::format("  {} {:02X} ", event.Time(), event.status);
  if (event.IsProgramDefined()) return start + std::string(program_events.DataOf(event)) + '\n';
  // An event whose kind was changed keeps bytes that its new kind has no use for.
  const bool has_data2 = platform::MidiMessageLength(event.status) > 2;
  return start + fmt::format("{} {} {}\n", event.data1, has_data2 ? event.data2 : 0,
                             event.IsNote() ? event.duration : 0);
}

std::string Tracks(HSEQ song, const lumarok::ProgramEvents& program_events) {
  std::map<int, std::string> tracks;
  for (const HSTREAM stream : lumarok::StreamsOf(song)) {
    std::string& text = tracks[SEQGETSTREAMPARAM(stream, StreamTrackNumber)];
    text += "track " + lumarok::StreamName(stream);
    // Walks the parameter ids by value, so an id that is added between these two gets listed as
    // well.
    for (int id = StreamKeyOffset; id <= StreamTrackNumber; ++id) {
      text += fmt::format(" {}", SEQGETSTREAMPARAM(stream, StreamParam(id)));
    }
    text += '\n';
    for (const auto& [index, event] : lumarok::EventsBetween(stream)) {
      text += EventLine(event, program_events);
    }
  }
  std::string all;
  for (const auto& [number, text] : tracks) all += text;
  return all;
}

std::string Maps(HSEQ song) {
  std::string text = fmt::format("{} ticks, {} frames from {}\n", SEQGETPPQ(song), SEQGETFPS(song),
                                 SEQGETFRAMEOFS(song));
  for (uint16_t index = 0; index < SEQGETTEMPOMAPLEN(song); ++index) {
    uint32_t tick = 0;
    const int tempo = SEQGETTEMPOATIX(song, index, &tick);
    text += fmt::format("tempo {} {}\n", tick, tempo);
  }
  for (uint16_t index = 0; index < SEQGETMETERMAPLEN(song); ++index) {
    uint16_t measure = 0;
    const uint32_t meter = SEQGETMETERATIX(song, index, &measure);
    text += fmt::format("meter {} {:X}\n", measure, meter);
  }
  for (uint32_t index = 0; const auto marker = lumarok::MarkerAt(song, index); ++index) {
    text += fmt::format("marker {} {} {}\n", marker->tick, marker->locked, marker->name);
  }
  return text;
}

std::string Banks(HSEQ song) {
  constexpr uint16_t kBytesPerLine = 16;
  std::map<int, std::string> banks;
  for (const HSYSX bank : lumarok::SysxBanksOf(song)) {
    // An empty bank is skipped: a song that has one lists the same as a song without it.
    if (!SEQGETSYSXBANKLEN(bank)) continue;
    // The length must be asked for with the same bytes per line as the conversion, or the buffer
    // may not fit.
    std::string bytes(SEQGETSYSXASCLEN(bank, kBytesPerLine), '\0');
    SEQSYSXBIN2ASC(bank, bytes.data(), kBytesPerLine);
    banks[SEQGETSYSXBANKPARAM(bank, BankNumber)] +=
        fmt::format("{} {} {}", SEQGETSYSXBANKPARAM(bank, BankPort),
                    SEQGETSYSXBANKPARAM(bank, BankAutoSend), bytes.c_str());
  }
  std::string all;
  for (const auto& [number, text] : banks) all += fmt::format("bank {} {}\n", number, text);
  return all;
}

}  // namespace

std::string SongListing(HSEQ song, const lumarok::ProgramEvents& program_events) {
  return Tracks(song, program_events) + Maps(song) + Banks(song);
}

}  // namespace test
