#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <qezseq.h>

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
std::vector<HSTREAM> StreamsOf(HSEQ sequence);
std::string NameOf(HSTREAM stream);

// An open engine with one empty song, in a program directory of its own.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Closes and opens the engine, so that it reads its settings again, and makes a new song.
  void Reopen();

  TemporaryHome home_;
  std::vector<std::string> messages_;  // The texts of the engine's message boxes.
  HSEQ song_ = 0;

 private:
  void Open();
};

}  // namespace test
