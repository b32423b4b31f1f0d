/*
 * Builds small wave images in memory and checks what the loader makes of them. The same frame in
 * different encodings must load alike, foreign chunks are skipped, a truncated file gives the
 * frames it still has, and unplayable formats are refused.
 */
#include "platform/audio/wave_file.h"

#include <bit>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/wave_image.h"

namespace platform {
namespace {

using test::LittleEndian;
using test::RiffChunk;
using test::WaveImage;

std::string Float(float value) {
  return LittleEndian(std::bit_cast<uint32_t>(value), 4);
}

TEST(WaveFile, EveryEncodingGivesTheSameFrame) {
  const std::string pcm24 = LittleEndian(0x400000, 3) + LittleEndian(0x800000, 3);
  // The frame is 0.5 and -1. Eight-bit samples are unsigned around 128, so C0 gives (192 - 128) /
  // 128 = 0.5 and 00 gives -1; wider integers are signed, as in 0x4000 / 0x8000 = 0.5. The
  // infinite float must be limited to -1.
  const WaveImage images[] = {
      {.bits = 8, .data = LittleEndian(0x00C0, 2)},
      {.bits = 16, .data = LittleEndian(0x8000'4000, 4)},
      {.bits = 24, .data = pcm24},
      {.bits = 32, .data = LittleEndian(0x80000000'40000000, 8)},
      {.encoding = 3, .bits = 32, .data = Float(0.5) + Float(-INFINITY)},
      {.encoding = 3,
       .bits = 64,
       .data = LittleEndian(std::bit_cast<uint64_t>(0.5), 8) +
               LittleEndian(std::bit_cast<uint64_t>(-1.0), 8)},
      {.encoding = 0xFFFE,
       .bits = 24,
       .data = pcm24,
       .format_tail = LittleEndian(22, 8) + LittleEndian(1, 8) + LittleEndian(0, 8)},
  };
  for (WaveImage image : images) {
    SCOPED_TRACE(testing::Message() << image.encoding << ", " << image.bits << " bits");
    image.channels = 2;
    const auto wave = Wave::Load(image.Bytes());
    ASSERT_TRUE(wave);
    ASSERT_EQ(wave->FrameCount(), 1u);
    EXPECT_EQ(wave->Frame(0), (std::array{0.5f, -1.0f}));
  }
}

TEST(WaveFile, WalksPastOtherChunksPaddedOrNot) {
  // Three bytes are an odd length, after which RIFF wants a padding byte. The first copy gets one
  // below and the second does not.
  const std::string odd = RiffChunk("LIST", "abc");
  const WaveImage image = {.rate = 22050, .data = "12", .other_chunks = odd + '\0' + odd};
  const std::vector<uint8_t> bytes = image.Bytes();
  const auto format = ParseWave(bytes);
  ASSERT_TRUE(format);
  EXPECT_EQ(format->bytes_per_second, 22050u);
  EXPECT_EQ(format->data.size(), 2u);
}

TEST(WaveFile, ACutOffFileKeepsItsWholeFrames) {
  const std::vector<uint8_t> whole = WaveImage{.bits = 16, .data = "aabbcc"}.Bytes();
  // The data is 6 bytes, or three frames. With 5 of them left, 5 / 2 = 2 frames remain; with none
  // left the file still loads, with 0 frames.
  const size_t header_size = whole.size() - 6;
  for (size_t size = 0; size <= whole.size(); ++size) {
    const auto wave = Wave::Load(std::vector(whole.begin(), whole.begin() + size));
    ASSERT_EQ(wave.has_value(), size >= header_size) << size;
    if (wave) {
      EXPECT_EQ(wave->FrameCount(), (size - header_size) / 2);
    }
  }
}

TEST(WaveFile, RefusesWhatCannotBePlayed) {
  const WaveImage images[] = {
      {.encoding = 2},
      {.encoding = 3, .bits = 16},
      {.channels = 0},
      {.rate = 0},
      {.bits = 0},
      {.bits = 64},
      {.other_chunks = "JUNK" + LittleEndian(0xFFFFFFF8, 4)},
  };
  for (const WaveImage& image : images) EXPECT_FALSE(Wave::Load(image.Bytes())) << &image - images;
}

}  // namespace
}  // namespace platform
