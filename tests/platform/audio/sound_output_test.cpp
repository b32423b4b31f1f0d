/*
 * Runs the MIDI system with its sound output captured in a file and judges it by the samples that
 * arrive there. The fixture sets up the capture before a test makes its system. Samples arrive
 * over time, so the tests poll for sound and then for silence. The last test names a missing sound
 * card instead and checks that notes and sound blocks are still consumed.
 */
#include <algorithm>
#include <atomic>
#include <csignal>

#include <gmock/gmock.h>

#include "platform/midi_system.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_probe.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/peers/sound_capture.h"
#include "tests/support/temporary_home.h"

namespace platform {
namespace {

using std::chrono::steady_clock;
using test::Eventually;
using test::MidiBytes;

class SoundOutputTest : public testing::Test {
 protected:
  // Fewer than 4096 samples count as not silent, so a capture that has not begun cannot pass for
  // silence.
  bool EndsInSilence() const {
    constexpr size_t kTail = 4096;
    const std::vector<int16_t> samples = capture_.Samples();
    return samples.size() >= kTail &&
           std::ranges::count(std::span(samples).last(kTail), 0) == kTail;
  }

  const test::TemporaryHome home_;
  const test::ScopedVariable no_server_ = test::WithoutJackServer();
  const test::SoundCapture capture_{home_ / "sound.raw"};
  MidiOpenError error_;
};

TEST_F(SoundOutputTest, TheMapperSoundsANoteUntilItsNoteOff) {
  const auto system = MakeMidiSystem();
  const auto mapper = system->OpenOutput(kMidiMapperName, error_);
  ASSERT_TRUE(mapper);
  // Silence here shows that output is running; a peak of 0 would prove nothing for an empty
  // capture.
  ASSERT_TRUE(Eventually([&] { return EndsInSilence(); }));
  EXPECT_EQ(capture_.Peak(), 0);

  // An organ tone lasts while its key is held, so the later silence comes from the note-off and
  // not from fading.
  constexpr uint8_t kOrgan = 19;
  mapper->SendSysx(MidiBytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, steady_clock::now());
  mapper->Send(MidiBytes{0xC2, kOrgan}, steady_clock::now());
  mapper->Send(MidiBytes{0x92, 60, 127}, steady_clock::now());
  EXPECT_TRUE(Eventually([&] { return capture_.Audible(); }));
  // A note-on with velocity 0 is a note-off.
  mapper->Send(MidiBytes{0x92, 60, 0}, steady_clock::now());
  EXPECT_TRUE(Eventually([&] { return EndsInSilence(); }));
}

TEST_F(SoundOutputTest, TheClickNeedsNoDevice) {
  const auto system = MakeMidiSystem();
  system->SetSpeakerTone(3000, steady_clock::now());
  EXPECT_TRUE(Eventually([&] { return capture_.Audible(); }));
  system->SetSpeakerTone(0, steady_clock::now());
  EXPECT_TRUE(Eventually([&] { return EndsInSilence(); }));
}

TEST_F(SoundOutputTest, ALoudSourceIsTurnedDownInsteadOfClipped) {
  const auto system = MakeMidiSystem();
  system->SetSoundSource([](std::span<float> samples) {
    // Both values lie beyond full scale. One common factor of 1/4 turns 4 and -2 into 1 and -0.5,
    // hence peaks near 32767 and -16383; clipping would give full scale on both sides.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] += i % 2 == 0 ? 4 : -2;
  });
  ASSERT_TRUE(Eventually([&] { return capture_.Audible(); }));
  system->SetSoundSource(nullptr);
  ASSERT_TRUE(Eventually([&] { return EndsInSilence(); }));

  const std::vector<int16_t> samples = capture_.Samples();
  EXPECT_NEAR(std::ranges::max(samples), INT16_MAX, 2);
  EXPECT_NEAR(std::ranges::min(samples), -INT16_MAX / 2, 2);
}

TEST_F(SoundOutputTest, LeavesTheSignalsToTheProgram) {
  const auto system = MakeMidiSystem();
  for (int signal : {SIGINT, SIGTERM}) {
    // std::signal returns the former handler, so setting one is how to read it.
    const auto handler = std::signal(signal, SIG_DFL);
    EXPECT_TRUE(handler == SIG_DFL || handler == SIG_IGN) << signal;
  }
}

TEST_F(SoundOutputTest, WithoutASoundCardOrAServerItSaysOneLineAndTimeGoesOn) {
  const test::ScopedVariable driver("SDL_AUDIODRIVER", "alsa");
  const test::ScopedVariable device("AUDIODEV", "no-such-card");
  std::atomic<int> blocks = 0;
  testing::internal::CaptureStderr();
  const auto system = MakeMidiSystem();
  const std::vector<std::string> outputs = system->OutputNames();
  const auto mapper = system->OpenOutput(kMidiMapperName, error_);
  EXPECT_FALSE(system->OpenInput("system:midi_capture_1", nullptr, error_));
  // The expression must match the whole output, so a second line from any call above fails.
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::MatchesRegex("[^\n]*no sound device[^\n]*\n"));
  EXPECT_EQ(error_.reason, MidiOpenError::Reason::NoSuchDevice);
  EXPECT_EQ(outputs.front(), kMidiMapperName);

  ASSERT_TRUE(mapper);
  // If nothing consumed the notes, this many would fill a bounded queue and a Send would fail.
  for (int i = 0; i < 100'000; ++i) ASSERT_TRUE(mapper->Send(MidiBytes{0x90, 60, 1}, {}));
  system->SetSoundSource([&](std::span<float>) { ++blocks; });
  EXPECT_TRUE(Eventually([&] { return blocks > 2; }));
}

}  // namespace
}  // namespace platform
