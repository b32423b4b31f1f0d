// How well the engine keeps time, as a JACK peer sees it, and what that costs.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include <qezseq.h>

#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "bench/support/note_timing.h"
#include "platform/midi_system.h"
#include "tests/support/peers/device_settings.h"
#include "tests/support/peers/eventually.h"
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

constexpr uint8_t kLowestKey = 36;
constexpr uint8_t kKeys = 48;
constexpr uint8_t kVelocity = 100;
// Far enough ahead for the engine to be listening when the first note comes, at any period.
constexpr jack_nframes_t kLead = test::kJackSampleRate / 5;
constexpr auto kLastArrival = 250ms;  // Four of the longest periods, and then some.

uint8_t KeyOf(size_t note) {
  return kLowestKey + note % kKeys;
}

// Plays note n from `starts[n]` frames on, until half way to the next, and returns the note-ons as
// they were sent, once the last of them has come through to the engine.
std::vector<test::JackProbe::Event> PlayNotes(test::JackProbe& keyboard,
                                              const std::vector<jack_nframes_t>& starts) {
  const jack_nframes_t base = keyboard.Frame() + kLead;
  for (size_t note = 0; note < starts.size(); ++note) {
    const jack_nframes_t next = note + 1 < starts.size() ? starts[note + 1] : starts[note] + kLead;
    keyboard.SendAt(base + starts[note], {kNoteOn, KeyOf(note), kVelocity});
    keyboard.SendAt(base + (starts[note] + next) / 2, {kNoteOn, KeyOf(note), 0});
  }
  Require(test::Eventually([&] {
            SEQIDLE();
            return keyboard.Sent().size() == 2 * starts.size();
          }),
          "playing every note");
  std::this_thread::sleep_for(kLastArrival);
  return NoteOns(keyboard.Sent());
}

std::vector<HSTREAM> StreamsOf(HSEQ song) {
  std::vector<HSTREAM> streams;
  const auto add = [](HSEQ, HSTREAM stream, uintptr_t list) {
    if (stream) reinterpret_cast<std::vector<HSTREAM>*>(list)->push_back(stream);
  };
  SEQENUMSTREAMS(song, add, reinterpret_cast<uintptr_t>(&streams));
  return streams;
}

// The notes of the song's takes, as the song saved at `path` gives them back.
std::vector<EventRecord> SavedNotes(HSEQ song, const std::string& path) {
  SEQENUMRECORDSTREAMS([](HSEQ, HSTREAM, uintptr_t) {}, 0);  // The takes stay in the song.
  Require(SEQSAVEQUORVANEFILE(song, path.c_str(), nullptr), "saving the take");
  const HSEQ saved = SEQLOADQUORVANEFILE(path.c_str(), 0);
  Require(saved, "loading the take");
  std::vector<EventRecord> notes;
  for (const HSTREAM stream : StreamsOf(saved)) {
    SEQSEEK(stream, SeekOrigin::Start, 0);
    for (EventRecord event; SEQGETEVT(stream, &event); SEQNXTEVT(stream)) {
      if (event.IsNote()) notes.push_back(event);
    }
  }
  SEQDESTROYSEQ(saved);
  return notes;
}

// Evenly played notes, recorded at 250 beats a minute and 480 ticks a beat: a tick is 0.5 ms.
void MeasureRecording(const test::TemporaryHome& home, int period) {
  constexpr size_t kNotes = 60;
  // Not a whole number of periods, so that the notes fall all through a period.
  constexpr jack_nframes_t kSpacing = 97 * test::kJackSampleRate / 1000;
  constexpr double kMillisecondsPerTick = 60'000.0 * 100 / kMaxTempo / kMaxPpq;
  constexpr double kMaxError = 1.5;

  test::JackProbe keyboard("keyboard");
  const test::JackProbe instrument("instrument");
  OpenEngine(instrument.InputName(), keyboard.OutputName());
  const HSEQ song = SEQCREATESEQ(0, 0);
  Require(SEQSETPPQ(song, kMaxPpq) && SEQCLEARTEMPOMAP(song, kMaxTempo), "setting the time");
  SEQSETSEQPARAM(song, SequenceParam::MetroCountIn, 0);
  SEQSETSEQPARAM(song, SequenceParam::MetroRecording, false);
  SEQRECORD(true);
  Start(song);
  std::vector<jack_nframes_t> starts(kNotes);
  for (size_t note = 0; note < kNotes; ++note) starts[note] = note * kSpacing;
  std::vector<test::JackProbe::Event> played;
  const Samples wake_ups = WakeUpErrorsDuring([&] { played = PlayNotes(keyboard, starts); });
  Require(SEQSTOP(), "stopping");
  const std::vector<EventRecord> notes = SavedNotes(song, home / "take.wrk");
  SEQCLOSE();

  Require(std::ranges::equal(notes, played, {}, &EventRecord::data1,
                             [](const auto& note) { return note.bytes[1]; }),
          "recording every note");
  Samples errors;
  for (size_t note = 1; note < kNotes; ++note) {
    const double recorded = (notes[note].Time() - notes[0].Time()) * kMillisecondsPerTick;
    const jack_nframes_t frames = played[note].frame - played[0].frame;
    errors.push_back(std::abs(recorded - FramesToMilliseconds(frames)));
  }
  PrintSpread(fmt::format("Recording at a JACK port, period {} frames: the error of each note "
                          "saved, against when it was played",
                          period),
              errors, kMaxError, wake_ups);
}

// Notes at uneven spacing, each echoed by thru.
void MeasureThru(int period) {
  constexpr size_t kNotes = 150;
  constexpr jack_nframes_t kShortestGap = test::kJackSampleRate / 1000;
  constexpr jack_nframes_t kLongestGap = test::kJackSampleRate * 40 / 1000;
  constexpr double kMaxSpread = 1;
  constexpr double kMaxBeyondPeriod = 1.5;

  // Two clients, so that nothing goes round a loop through the server: in a loop, one client hears
  // the other only a cycle later.
  test::JackProbe keyboard("keyboard");
  const test::JackProbe instrument("instrument");
  OpenEngine(instrument.InputName(), keyboard.OutputName());
  const HSEQ song = SEQCREATESEQ(0, 0);
  SEQSETSEQPARAM(song, SequenceParam::ThruMode, kThruManual);
  SEQSETPLAYINGSEQ(song);
  std::vector<jack_nframes_t> starts(kNotes);
  std::minstd_rand random(kNotes);
  for (size_t note = 1; note < kNotes; ++note) {
    starts[note] = starts[note - 1] + kShortestGap + random() % (kLongestGap - kShortestGap);
  }
  std::vector<test::JackProbe::Event> played;
  const Samples wake_ups = WakeUpErrorsDuring([&] { played = PlayNotes(keyboard, starts); });
  AwaitNotes(instrument, kNotes);
  const std::vector<test::JackProbe::Event> echoed = NoteOns(instrument.Received());
  SEQCLOSE();

  Require(std::ranges::equal(echoed, played, {}, &test::JackProbe::Event::bytes,
                             &test::JackProbe::Event::bytes),
          "echoing every note");
  Samples delays;
  std::ranges::transform(echoed, played, std::back_inserter(delays), [](auto& out, auto& in) {
    return FramesToMilliseconds(out.frame - in.frame);
  });
  const double period_ms = FramesToMilliseconds(period);
  PrintSpread(fmt::format("Thru at a JACK port, period {} frames ({:.1f} ms): the delay of each "
                          "echo",
                          period, period_ms),
              delays, period_ms + kMaxBeyondPeriod, wake_ups);
  const auto [shortest, longest] = std::ranges::minmax(delays);
  PrintFigure("from the shortest to the longest", longest - shortest, "ms", kMaxSpread);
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
  MeasureTimerPass();
}

// At the period of the figures above, at the one that desktop sound servers commonly give, and at
// the largest in common use.
void MeasureInputAtJackPort(const test::TemporaryHome& home) {
  constexpr int kPeriods[] = {kJackPeriod, 1024, 2048};
  constexpr int kLongestThruPeriod = 1024;
  const test::ScopedVariable no_sound("SDL_AUDIODRIVER", "dummy");
  for (const int period : kPeriods) {
    const test::JackServer server(test::JackServer::Priority::RealTime, period);
    MeasureRecording(home, period);
    if (period <= kLongestThruPeriod) MeasureThru(period);
  }
}

}  // namespace
}  // namespace bench

int main() {
  const test::TemporaryHome home;
  bench::MeasureAtJackPort(home);
  bench::MeasureInputAtJackPort(home);
  bench::MeasureStopped();
}
