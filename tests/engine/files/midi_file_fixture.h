#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <qezseq.h>

#include "tests/support/engine_fixture.h"

// MIDI files are spelled in hex here, as in "00 FF 2F 00".
namespace test {

// A track chunk around `events`, with nothing added.
std::string TrackChunk(std::string_view events);
std::string MidiHeader(int format, int tracks, int division);
// Adds the end-of-track events.
std::string MidiFile(int format, int division, const std::vector<std::string>& tracks);

HSEQ LoadMidi(std::string_view file);
std::string SaveMidi(HSEQ song);

// An engine with a kind of event that travels as a text meta event, as the program's texts do.
class MidiFileTest : public EngineTest {
 protected:
  void SetUp() override;

  EventRecord TextEvent(uint32_t time, std::string text);

  uint8_t text_kind_ = 0;
  // The payloads that have not been released. Kind procedures have no context of their own.
  static inline std::map<uint32_t, std::string> texts_;

 private:
  static uint16_t TextProc(KindMessage message, EventRecord* event, HFILE file);
  static void Attach(EventRecord& event, std::string text);
};

}  // namespace test
