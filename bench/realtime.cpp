// How well the engine keeps time, as a JACK peer sees it, and what that costs.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include <qezseq.h>

#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "bench/support/note_timing.h"
#include "platform/midi_system.h"
#include "tests/support/peers/device_settings.h"
#include "tests/support/peers/jack_probe.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/peers/sound_capture.h"
#include "tests/support/temporary_home.h"

namespace bench {
namespace {

using namespace std::chrono_literals;
using test::kJackPeriod;

constexpr double kMaxPercentOfPeriod = 10;
constexpr double kMaxPercentOfCore = 3;

void OpenEngine(const std::string& output, const std::string& input = "") {
  test::ChooseDevices(output, input);
  Require(SEQOPEN(0, 0) == OpenResult::Opened, "opening the engine");
}

void Start(HSEQ song) {
  Require(SEQSETPLAYINGSEQ(song) && SEQSTART(nullptr, nullptr), "starting");
}

// The client does `meanwhile` over and over while the song plays.
void MeasureSpacing(std::string_view heading, const std::function<void()>& meanwhile) {
  const test::JackProbe instrument;
  OpenEngine(instrument.InputName(), instrument.OutputName());
  Start(MakeEvenSong());
  const Samples wake_ups = WakeUpErrorsDuring([&] {
    while (SEQIDLE() != IdleResult::Ended) meanwhile();
  });
  const std::vector<jack_nframes_t> frames = AwaitNotes(instrument, kEvenNotes);
  SEQCLOSE();
  PrintSpacing(heading, frames, wake_ups);
}

void MeasureSpacingWhileLoading(const std::string& path) {
  const HSEQ large = MakeLargeSong();
  Require(SEQSAVEMIDIFILE(large, path.c_str(), nullptr), "saving");
  SEQDESTROYSEQ(large);
  MeasureSpacing("The same while the client loads a million notes again and again",
                 [&] { Require(SEQDESTROYSEQ(SEQLOADMIDIFILE(path.c_str(), 0)), "loading"); });
}

void MeasureThru() {
  constexpr size_t kNotes = 1000;
  test::JackProbe keyboard("keyboard");
  const test::JackProbe instrument("instrument");
  OpenEngine(instrument.InputName(), keyboard.OutputName());
  const HSEQ song = SEQCREATESEQ(0, 0);
  SEQSETSEQPARAM(song, SequenceParam::ThruMode, kThruManual);
  SEQSETPLAYINGSEQ(song);
  for (size_t note = 0; note < kNotes; ++note) keyboard.Send({kNoteOn, 60, 100});
  const Samples wake_ups = WakeUpErrorsDuring([] {
    std::this_thread::sleep_for(Milliseconds(FramesToMilliseconds(kNotes * kJackPeriod)));
  });
  const std::vector<jack_nframes_t> echoed = AwaitNotes(instrument, kNotes);
  const std::vector<jack_nframes_t> played = NoteOnFrames(keyboard.Sent());
  SEQCLOSE();

  Samples delays;
  std::ranges::transform(echoed, played, std::back_inserter(delays),
                         [](auto out, auto in) { return FramesToMilliseconds(out - in); });
  const double at_most = Milliseconds(kTimerPeriod).count() + FramesToMilliseconds(2 * kJackPeriod);
  PrintSpread("Thru, from port to port", delays, at_most, wake_ups);
}

// The real timer, with a stopwatch around each pass.
class StopwatchTimer final : public platform::Timer {
 public:
  // In percent of the period. Read it once the timer has stopped.
  const Samples& Passes() const { return passes_; }

  std::optional<Capabilities> GetCapabilities() const override { return real_->GetCapabilities(); }
  bool Start(std::chrono::milliseconds period, std::function<void()> callback) override {
    passes_.reserve(1min / period);
    return real_->Start(period, [=, this] {
      const platform::TimePoint start = Now();
      callback();
      passes_.push_back(100 * Milliseconds(Now() - start) / period);
    });
  }
  void Stop() override { real_->Stop(); }
  platform::TimePoint Now() const override { return real_->Now(); }
  void Sleep(std::chrono::microseconds duration) override { real_->Sleep(duration); }

 private:
  Samples passes_;
  std::unique_ptr<platform::Timer> real_ = platform::MakeSystemTimer();
};

void MeasureTimerPass() {
  constexpr auto kPlayTime = 10s;
  const test::JackProbe instrument;
  StopwatchTimer timer;
  const SeqHost host = {.timer = &timer};
  SEQSETHOST(&host);
  OpenEngine(instrument.InputName(), instrument.OutputName());
  const HSEQ song = MakeLargeSong({.notes = 100'000, .tracks = kMaxStreams});
  SEQCLEARTEMPOMAP(song, kMaxTempo);
  Start(song);
  timer.Sleep(kPlayTime);
  SEQCLOSE();
  SEQSETHOST(nullptr);

  const Samples& passes = timer.Passes();
  PrintHeading(fmt::format("A timer pass for {} tracks, {} messages a second, of the period",
                           kMaxStreams, instrument.Received().size() / kPlayTime.count()));
  PrintFigure("on average", std::reduce(passes.begin(), passes.end()) / passes.size(), "%",
              kMaxPercentOfPeriod);
  PrintFigure("99 % of the passes within", Percentile(passes, 99), "%", kMaxPercentOfPeriod);
  PrintFigure("the worst", Percentile(passes, 100), "%");
}

// Of this process, while this thread sleeps.
double PercentOfCore() {
  constexpr auto kSpan = 5s;
  const std::clock_t start = std::clock();
  std::this_thread::sleep_for(kSpan);
  return 100.0 * (std::clock() - start) / CLOCKS_PER_SEC / kSpan.count();
}

void MeasureStopped() {
  const test::ScopedVariable no_server = test::WithoutJackServer();
  const test::SoundCapture discarded("/dev/null");
  OpenEngine(platform::kMidiMapperName);
  SEQSETPLAYINGSEQ(SEQCREATESEQ(0, 0));
  const double stopped = PercentOfCore();
  SEQCLOSE();

  const auto timer = platform::MakeSystemTimer();
  timer->Start(kTimerPeriod, [] {});
  PrintHeading("The stopped engine with the MIDI Mapper open, of a core");
  PrintFigure("in all", stopped, "%", kMaxPercentOfCore);
  PrintFigure("a timer that does nothing, to compare", PercentOfCore(), "%");
}

void MeasureAtJackPort(const test::TemporaryHome& home) {
  const test::ScopedVariable no_sound("SDL_AUDIODRIVER", "dummy");
  const test::JackServer server(test::JackServer::Priority::RealTime);
  MeasureSpacing(
      fmt::format("Error in the spacing of notes at a JACK port, period {} frames", kJackPeriod),
      [] { std::this_thread::sleep_for(10ms); });
  MeasureSpacingWhileLoading(home / "large.mid");
  MeasureThru();
  MeasureTimerPass();
}

}  // namespace
}  // namespace bench

int main() {
  const test::TemporaryHome home;
  bench::MeasureAtJackPort(home);
  bench::MeasureStopped();
}
