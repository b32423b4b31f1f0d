/*
 * Renders waves in small blocks and compares exact sample values, where an unsigned byte b stands
 * for (b - 128) / 128. The player adds its sound to what the buffer holds, and a played wave
 * sounds together with independent voices.
 */
#include "platform/audio/wave_player.h"

#include <gmock/gmock.h>

#include "tests/support/wave_image.h"

namespace platform {
namespace {

using test::WaveImage;
using testing::Each;
using testing::ElementsAre;

std::vector<float> Render(WavePlayer& player, size_t frames, float underneath = 0) {
  std::vector<float> samples(2 * frames, underneath);
  player.Render(samples);
  return samples;
}

TEST(WavePlayer, ResamplesAMonoWaveOntoBothSidesOfWhatIsThere) {
  WavePlayer player;
  // At half the output rate each sample spans two frames. The values 0 and 0.5 become 0, 0.25,
  // 0.5, 0.5 and then silence; the first two are added to 1.
  ASSERT_TRUE(player.Play(WaveImage{.rate = 22050, .data = "\x80\xC0"}.Bytes()));
  EXPECT_THAT(Render(player, 2, 1), ElementsAre(1, 1, 1.25, 1.25));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_THAT(Render(player, 3), ElementsAre(0.5, 0.5, 0.5, 0.5, 0, 0));
  EXPECT_FALSE(player.IsPlaying());
}

TEST(WavePlayer, ANewWaveReplacesTheLastWhileVoicesGoOn) {
  WavePlayer player;
  WaveVoice voice(player, *Wave::Load(WaveImage{.data = std::string(99, '\x90')}.Bytes()));
  voice.PlayTo(voice.Length());
  // The voice gives 0.125 throughout. The waves add 0.5 and then 0.25, never both, so the sums are
  // 0.625 and 0.375.
  player.Play(WaveImage{.data = std::string(99, '\xC0')}.Bytes());
  EXPECT_THAT(Render(player, 2), Each(0.625));
  player.Play(WaveImage{.data = std::string(99, '\xA0')}.Bytes());
  EXPECT_THAT(Render(player, 2), Each(0.375));
  player.Stop();
  EXPECT_THAT(Render(player, 2), Each(0.125));

  EXPECT_TRUE(player.Play(WaveImage().Bytes()));
  EXPECT_FALSE(player.Play({}));
  EXPECT_THAT(Render(player, 2), Each(0.125));
}

}  // namespace
}  // namespace platform
