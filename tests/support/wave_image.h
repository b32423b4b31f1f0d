/*
 * Builds WAVE files in memory from fields that a test can set one by one. Sizes are worked out
 * from the contents, while the format fields are written as given, so a test can also describe
 * unusual files.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

inline std::string LittleEndian(uint64_t value, int size) {
  std::string bytes;
  // Lowest byte first: 0x1234 in two bytes gives 34 12. A size above 8 would shift too far for 64
  // bits.
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
  return bytes;
}

inline std::string RiffChunk(const std::string& id, const std::string& body) {
  return id + LittleEndian(body.size(), 4) + body;
}

// The makings of a RIFF WAVE file.
struct WaveImage {
  std::string Text() const {
    // Two channels of 16 bits make 4 bytes a frame.
    const int frame_size = channels * bits / 8;
    const std::string format = LittleEndian(encoding, 2) + LittleEndian(channels, 2) +
                               LittleEndian(rate, 4) + LittleEndian(rate * frame_size, 4) +
                               LittleEndian(frame_size, 2) + LittleEndian(bits, 2) + format_tail;
    return RiffChunk("RIFF",
                     "WAVE" + other_chunks + RiffChunk("fmt ", format) + RiffChunk("data", data));
  }
  std::vector<uint8_t> Bytes() const {
    const std::string text = Text();
    return {text.begin(), text.end()};
  }

  int encoding = 1;
  int channels = 1;
  int rate = 44100;
  int bits = 8;
  std::string data;
  std::string format_tail;
  // Goes in before "fmt " as it stands, so it must already consist of whole chunks.
  std::string other_chunks;
};

}  // namespace test
