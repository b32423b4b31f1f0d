#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <qezseq.h>

#include "tests/support/loopback_midi.h"
#include "tests/support/stepped_timer.h"
#include "tests/support/temporary_home.h"

void PrintTo(const EventRecord& event, std::ostream* out);

namespace test {

using Events = std::vector<EventRecord>;

constexpr EventRecord Note(uint32_t time, uint8_t key, uint16_t duration = 60,
                           uint8_t velocity = 100, uint8_t channel = 0) {
  return EventRecord::Make(time, StatusByte(EventKind::Note, channel), key, velocity, duration);
}

// A new, unmuted stream that holds `events`.
HSTREAM AddStream(HSEQ sequence, const Events& events, uint16_t track = 0);
Events EventsOf(HSTREAM stream);
std::vector<HSTREAM> Enumerated(const std::function<void(StreamEnumProc, uintptr_t)>& enumerate);
std::vector<HSTREAM> StreamsOf(HSEQ sequence);
std::string NameOf(HSTREAM stream);

// A program directory, a timer and MIDI devices of the test's own.
class MachineTest : public testing::Test {
 protected:
  MachineTest() { midi_.clock = &timer_; }

  // QEZSEQ.INI. `options` are the lines of [Options].
  void WriteSettings(const std::string& options,
                     const std::vector<std::string>& outputs = {platform::kMidiMapperName},
                     const std::vector<std::string>& inputs = {LoopbackMidi::kKeyboardName}) const;

  TemporaryHome home_;
  SteppedTimer timer_;
  LoopbackMidi midi_;
};

// An open engine with one empty song, in a program directory of its own. It runs on the stepped
// timer, with the loop-back MIDI Mapper and keyboard as its ports.
class EngineTest : public MachineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes and opens the engine, so that it takes its settings and `host_` again, and makes a new
  // song.
  void Reopen();

  SeqHost host_;
  std::vector<std::string> messages_;  // The texts of the engine's message boxes.
  bool answer_ = true;                 // To its questions.
  HSEQ song_ = 0;

 private:
  void Open();
};

}  // namespace test
