/*
 * Drives the MCI command interpreter with text commands and judges it by the sound that the player
 * renders, the status texts and the error codes. Do sends a command that must succeed, while tests
 * for failures call mci_.Send directly. No real time passes: playback moves on only when Listen
 * renders samples, so positions are exact.
 */
#include "platform/audio/mci.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/midi_system.h"
#include "tests/support/temporary_home.h"
#include "tests/support/wave_image.h"

namespace platform {
namespace {

class MciTest : public testing::Test {
 protected:
  // Two seconds: one at 0.25 and one at 0.5.
  MciTest() {
    // As unsigned 8-bit samples, 0xA0 is (160 - 128) / 128 = 0.25 and 0xC0 is 0.5. At 1000 samples
    // a second each byte lasts a millisecond, so positions in the commands are also byte indexes.
    const std::string data = std::string(1000, '\xA0') + std::string(1000, '\xC0');
    const std::string image = test::WaveImage{.rate = 1000, .data = data}.Text();
    std::filesystem::create_directory(home_ / "My Sounds");
    home_.Write("My Sounds/café.wav", image);
    home_.Write("a.wav", image);
  }

  std::string Do(std::string_view command) {
    const MciResult result = mci_.Send(command, home_.Path());
    EXPECT_EQ(result.error, MciError::None) << command << ": " << MciErrorText(result.error);
    return result.text;
  }

  // Answers the last sample.
  float Listen(int milliseconds) {
    // The factor of 2 is for the two channels, which are interleaved.
    std::vector<float> samples(kSoundSampleRate * milliseconds / 1000 * 2);
    player_.Render(samples);
    return samples.back();
  }

  test::TemporaryHome home_;
  WavePlayer player_;
  // Must stay below player_, because members are initialized in the order of declaration and this
  // one takes the player.
  MciInterpreter mci_{player_};
};

TEST_F(MciTest, AnOpenFileHasATransport) {
  // The file is found despite different case, a backslash, and an accent sent as the single byte
  // E9 while the name on disk is UTF-8.
  EXPECT_EQ(Do("OPEN \"MY SOUNDS\\CAF\xE9.WAV\" type WaveAudio alias door"), "1");
  EXPECT_EQ(Do("status Door length"), "2000");
  EXPECT_EQ(Listen(100), 0);

  // The word wait is accepted but does not hold the command back; the sound starts at 800 and
  // moves with Listen.
  Do("play door from 800 to 1500 wait");
  EXPECT_EQ(Listen(100), 0.25);
  Do("pause door");
  EXPECT_EQ(Listen(100), 0);
  EXPECT_EQ(Do("status door mode"), "paused");
  EXPECT_EQ(Do("status door position"), "900");

  Do("resume door");
  // Resumes at 900 and reaches 1100, in the louder second half.
  EXPECT_EQ(Listen(200), 0.5);
  EXPECT_EQ(Do("status door mode"), "playing");
  EXPECT_EQ(Listen(500), 0);
  EXPECT_EQ(Do("status door position"), "1500");

  Do("seek door to start");
  Do("play door");
  EXPECT_EQ(Listen(100), 0.25);
  Do("stop door");
  // Resume continues a paused sound, not a stopped one.
  Do("resume door");
  EXPECT_EQ(Do("status door mode"), "stopped");
  Do("close door");
  EXPECT_EQ(mci_.Send("play door").error, MciError::UnknownDevice);
}

TEST_F(MciTest, AFileThatIsNotOpenIsOpenWhileItPlays) {
  Do("play a.wav");
  EXPECT_EQ(Listen(1500), 0.5);
  EXPECT_EQ(Do("status a.wav position"), "1500");
  EXPECT_EQ(Listen(600), 0);

  Do("play a.wav");
  Do("open waveaudio!a.wav alias again");
  Do("play again from 1000");
  // Both sounds are mixed: 0.25 from the start of the first plus 0.5 from the second half of the
  // other.
  EXPECT_EQ(Listen(100), 0.75);
  Do("close all");
  EXPECT_EQ(Listen(100), 0);
}

TEST_F(MciTest, AnythingElseIsAnErrorAndDoesNothing) {
  // Opening a pipe for reading would normally wait for a writer, so a player that tried it would
  // hang here.
  mkfifo((home_ / "pipe.wav").c_str(), S_IRWXU);
  home_.Write("text.wav", "not a wave at all");
  Do("open a.wav alias a");
  const std::pair<const char*, MciError> cases[] = {
      {" ", MciError::MissingCommand},
      {"touch x", MciError::UnknownCommand},
      {"save a x", MciError::UnknownCommand},
      {"play", MciError::MissingDevice},
      {"play cdaudio", MciError::UnknownDevice},
      {"open a.wav type sequencer", MciError::UnknownDevice},
      {"play a loudly", MciError::UnknownParameter},
      {"status a colour", MciError::UnknownParameter},
      {"play a from", MciError::MissingParameter},
      {"seek a", MciError::MissingParameter},
      {"status a", MciError::MissingParameter},
      {"play \"a.wav", MciError::UnclosedQuote},
      {"play a from -1", MciError::BadNumber},
      {"seek a to 99999999999", MciError::BadNumber},
      {"play a to 2001", MciError::OutOfRange},
      {"play a from 9 to 8", MciError::OutOfRange},
      {"open a.wav alias A", MciError::AliasInUse},
      {"play missing.wav", MciError::CannotReadFile},
      {"play pipe.wav", MciError::CannotReadFile},
      {"open /dev/zero type waveaudio", MciError::CannotReadFile},
      {"play text.wav", MciError::UnplayableFile},
  };
  for (const auto& [command, error] : cases) {
    // Comparing the whole result also shows that no text comes with an error.
    EXPECT_EQ(mci_.Send(command, home_.Path()), MciResult{error}) << command;
  }
  // Silence and position 0 show that none of the refused play and seek commands took effect on the
  // open sound.
  EXPECT_EQ(Listen(100), 0);
  EXPECT_EQ(Do("status a position"), "0");
  EXPECT_FALSE(std::filesystem::exists(home_ / "x"));
}

}  // namespace
}  // namespace platform
