/*
 * Carries hex-spelled files into and out of the engine through memory blocks, and registers the
 * text kind once the base set-up is done.
 */
#include "tests/engine/files/song_file_fixture.h"

namespace test {

HSEQ LoadHex(HSEQ (*load)(const char*, HMEMORY), std::string_view file) {
  const auto bytes = FromHex(file);
  const HMEMORY block = SEQMEMCREATE(bytes.data(), bytes.size());
  const HSEQ song = load(nullptr, block);
  SEQMEMFREE(block);
  return song;
}

std::string SaveHex(uint16_t (*save)(HSEQ, const char*, HMEMORY*), HSEQ song) {
  HMEMORY block = 0;
  EXPECT_TRUE(save(song, nullptr, &block));
  // The bytes are copied into the string before their block is freed.
  std::string file = ToHex({static_cast<const uint8_t*>(SEQMEMDATA(block)), SEQMEMSIZE(block)});
  SEQMEMFREE(block);
  return file;
}

void SongFileTest::SetUp() {
  EngineTest::SetUp();
  text_kind_ = TextKind::Register();
}

}  // namespace test
