/*
 * Mixes a tone with a set start and end into two adjoining blocks and finds its pitch and times
 * from the rising zero crossings of the left channel.
 */
#include "platform/audio/speaker.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using namespace std::chrono_literals;

TEST(Speaker, TheToneHasItsPitchAndKeepsToItsTimesAcrossBlocks) {
  const TimePoint start = TimePoint() + 1h;
  Speaker speaker;
  speaker.SetTone(1500, start + 50ms);
  speaker.SetTone(0, start + 150ms);

  constexpr size_t kSamplesPer100ms = 2 * 4410;
  std::vector<float> samples(2 * kSamplesPer100ms);
  speaker.Mix({std::span(samples).first(kSamplesPer100ms), start});
  speaker.Mix({std::span(samples).last(kSamplesPer100ms), start + 100ms});

  std::vector<double> rises;  // In milliseconds.
  for (size_t i = 2; i < samples.size(); i += 2) {
    if (samples[i - 2] <= 0 && samples[i] > 0) rises.push_back(100.0 * i / kSamplesPer100ms);
  }
  // 1500 Hz for 100 ms makes 150 periods, so about 151 rises, the first at 50 ms.
  ASSERT_NEAR(rises.size(), 151, 1);
  EXPECT_NEAR(rises.front(), 50, 0.1);
  EXPECT_NEAR(rises.back(), 150.5, 0.6);
}

}  // namespace
}  // namespace platform
