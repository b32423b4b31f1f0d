/*
 * Drives the engine on a timer that the tests move by hand, and turns what it sends into text or
 * counts that are easy to compare. Start notes the moment of tick 0, RunFor advances the timer and
 * lets the engine idle, and Timed then gives messages their ticks relative to that start.
 */
#include "tests/support/playback_fixture.h"

#include <fmt/format.h>

namespace test {

Texts OnEveryChannel(std::initializer_list<std::string_view> patterns) {
  Texts texts;
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    for (const std::string_view pattern : patterns) {
      // The second character gives way to the channel in hex, so "Bn 7B 00" becomes "BA 7B 00" for
      // channel 10. A pattern needs at least two characters.
      texts.push_back(fmt::format("{}{:X}{}", pattern[0], channel, pattern.substr(2)));
    }
  }
  return texts;
}

Texts operator+(Texts first, const Texts& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

HSYSX AddBank(HSEQ song, const MidiBytes& bytes, int number) {
  const HSYSX bank = SEQCREATESYSXBANK(song);
  SEQSETSYSXBANKPARAM(bank, BankNumber, number);
  EXPECT_EQ(SEQSYSXASC2BIN(bank, ToHex(bytes).c_str(), nullptr), HexResult::Ok);
  return bank;
}

std::vector<HSTREAM> CollectTakes() {
  return Enumerated(SEQENUMRECORDSTREAMS);
}

void PlaybackTest::SetUp() {
  EngineTest::SetUp();
  TakeOverSong();
}

void PlaybackTest::Configure(const std::string& options, const std::vector<std::string>& outputs,
                             const std::vector<std::string>& inputs) {
  WriteSettings(options, outputs, inputs);
  Reopen();
  TakeOverSong();
}

void PlaybackTest::TakeOverSong() {
  ASSERT_TRUE(SEQSETPLAYINGSEQ(song_));
  // Takes the start-up messages and drops them, so that a test sees only its own.
  Sent();
}

void PlaybackTest::SetLoop(uint32_t from, uint32_t to) {
  using enum SequenceParam;
  Set(RewindToTime, from);
  Set(StopAtTime, to);
  for (const SequenceParam flag : {RewindToEnabled, StopAtEnabled, AutoRestart}) Set(flag, true);
}

void PlaybackTest::Start() {
  ASSERT_TRUE(SEQSETPLAYINGSEQ(song_));
  // Read before the engine starts, as every tick is counted from here.
  started_ = timer_.Now();
  ASSERT_TRUE(SEQSTART(nullptr, nullptr));
}

void PlaybackTest::StartRecording() {
  Set(SequenceParam::MetroCountIn, 0);
  Set(SequenceParam::MetroRecording, false);
  SEQRECORD(true);
  Start();
}

IdleResult PlaybackTest::RunFor(std::chrono::nanoseconds duration) {
  // Only whole periods that fit are run: with a period of 2 ms, 5 ms gives two passes, and 1 ms
  // gives none and no call of SEQIDLE.
  for (const auto end = timer_.Now() + duration; timer_.Now() + timer_.Period() <= end;) {
    timer_.Advance(timer_.Period());
    if (const IdleResult result = SEQIDLE(); result != IdleResult::Nothing) return result;
  }
  return IdleResult::Nothing;
}

void PlaybackTest::PlayToEnd() {
  ASSERT_EQ(RunFor(1min), IdleResult::Ended);
}

void PlaybackTest::Press(std::string_view hex) {
  midi_.Keyboard().Play(hex);
  timer_.Advance(timer_.Period());
}

std::map<MidiBytes, int> PlaybackTest::StrikesLessReleases() {
  std::map<MidiBytes, int> notes;
  for (const auto& [bytes, due] : midi_.Mapper().TakeMessages()) {
    const auto kind = static_cast<EventKind>(bytes[0] & 0xF0);
    const MidiBytes note = {static_cast<uint8_t>(bytes[0] & 0x0F), bytes[1]};
    // A note-on with velocity 0 is a release. 90 3C 64 followed by 90 3C 00 leaves 0 for that key,
    // which stays in the map.
    if (kind == EventKind::Note) notes[note] += bytes[2] ? 1 : -1;
    if (kind == EventKind::NoteOff) --notes[note];
  }
  return notes;
}

Texts PlaybackTest::Timed(std::string_view prefix) {
  Texts texts;
  for (const SentMessage& message : midi_.Mapper().TakeMessages()) {
    const std::string hex = ToHex(message.bytes);
    // The default prefix "9" picks the note-ons of all channels, 90 to 9F.
    if (hex.starts_with(prefix)) texts.push_back(TickOf(message.due) + ": " + hex);
  }
  return texts;
}

std::string PlaybackTest::TickOf(platform::TimePoint moment) const {
  // Fractions are kept and trailing zeros dropped: at 5 ms a tick, 600 ms gives "120" and 12.5 ms
  // gives "2.5".
  return fmt::format("{:g}", std::chrono::duration<double>(moment - started_) / kTick);
}

}  // namespace test
