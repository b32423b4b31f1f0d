#pragma once

#include "tests/support/engine_fixture.h"

namespace test {

// An engine with a second empty song, to copy to and paste from.
class ScrapSongTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scrap_ = SEQCREATESEQ(0, 0);
  }

  HSEQ scrap_ = 0;
};

}  // namespace test
