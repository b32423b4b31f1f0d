/*
 * Reads the captured file afresh on each call, as raw 16-bit samples in the machine's byte order;
 * without a readable file there are none, and the peak is 0.
 */
#include "tests/support/peers/sound_capture.h"

#include <algorithm>

#include "platform/regular_file.h"

namespace test {

std::vector<int16_t> SoundCapture::Samples() const {
  const std::string bytes = platform::ReadRegularFile(file_).value_or("");
  // Rounds down, so a half-written sample is left out: 5 bytes give 2.
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  bytes.copy(reinterpret_cast<char*>(samples.data()), samples.size() * sizeof(int16_t));
  return samples;
}

int SoundCapture::Peak() const {
  int peak = 0;
  // As an int, even -32768 has a positive counterpart.
  for (int sample : Samples()) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace test
