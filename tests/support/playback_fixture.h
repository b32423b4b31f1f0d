#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"

namespace test {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// At PPQ 120 and 100 BPM, as in a new song.
inline constexpr std::chrono::milliseconds kTick = 5ms;

constexpr EventRecord Controller(uint32_t time, uint8_t number, uint8_t value,
                                 uint8_t channel = 0) {
  return EventRecord::Make(time, StatusByte(EventKind::Controller, channel), number, value);
}

// "B0 7B 00", "B1 7B 00" and so on for "Bn 7B 00".
Texts OnEveryChannel(std::initializer_list<std::string_view> patterns);
Texts operator+(Texts first, const Texts& second);

HSYSX AddBank(HSEQ song, const MidiBytes& bytes, int number = 0);
// What SEQENUMRECORDSTREAMS hands over.
std::vector<HSTREAM> CollectTakes();

// Turns a lambda into a procedure of the kind that the engine calls, which has no context. There is
// one for each signature at a time.
template <typename Result, typename... Arguments>
auto AsProcedure(std::type_identity_t<std::function<Result(Arguments...)>> body) {
  static std::function<Result(Arguments...)> current;
  current = std::move(body);
  return +[](Arguments... arguments) { return current(arguments...); };
}
inline constexpr auto WaitProc = AsProcedure<uint16_t, StartWait, uint16_t, uint16_t>;

// An engine whose song is the playing one, and whose start-up messages have been taken.
class PlaybackTest : public EngineTest {
 protected:
  void SetUp() override;

  // Starts afresh with other settings.
  void Configure(const std::string& options,
                 const std::vector<std::string>& outputs = {platform::kMidiMapperName},
                 const std::vector<std::string>& inputs = {LoopbackMidi::kKeyboardName});
  void Set(SequenceParam id, int32_t value) { ASSERT_TRUE(SEQSETSEQPARAM(song_, id, value)); }
  void SetLoop(uint32_t from, uint32_t to);

  // Starts as the program does, and notes when the first tick falls.
  void Start();
  void StartRecording();  // Without count-in or metronome.
  // Calls SEQIDLE as time goes by; the answer is the first that is not Nothing.
  IdleResult RunFor(std::chrono::nanoseconds duration);
  // Until a timer pass has played that tick, counted from the start.
  IdleResult RunThrough(int tick) { return RunFor(started_ + tick * kTick + 2ms - timer_.Now()); }
  void PlayToEnd();
  // Plays the keyboard, and lets one timer pass go by.
  void Press(std::string_view hex);

  Texts Sent() { return midi_.Mapper().Take(); }
  // For each channel and key, how often the Mapper has had it struck less how often released.
  std::map<MidiBytes, int> StrikesLessReleases();
  // The messages that begin with `prefix`, as "tick: bytes" with their ideal times since the start.
  Texts Timed(std::string_view prefix = "9");
  std::string TickOf(platform::TimePoint moment) const;

  platform::TimePoint started_;

 private:
  void TakeOverSong();
};

}  // namespace test
