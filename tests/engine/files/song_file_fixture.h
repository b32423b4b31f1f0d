#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <qezseq.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/hex.h"
#include "tests/support/text_kind.h"

// Files are spelled in hex here, as in "00 FF 2F 00".
namespace test {

// Through a memory block.
HSEQ LoadHex(HSEQ (*load)(const char*, HMEMORY), std::string_view file);
std::string SaveHex(uint16_t (*save)(HSEQ, const char*, HMEMORY*), HSEQ song);

// An engine that knows text events.
class SongFileTest : public EngineTest {
 protected:
  void SetUp() override;

  EventRecord TextEvent(uint32_t time, std::string text) const {
    return TextKind::Event(text_kind_, time, std::move(text));
  }

  uint8_t text_kind_ = 0;
};

}  // namespace test
