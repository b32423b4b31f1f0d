/*
 * Makes a song of evenly spaced notes and judges how evenly they arrive at a JACK probe. Received
 * events are reduced to the frames of their note-ons, and the gaps between those are compared with
 * the ideal spacing. The errors of the system timer, collected while some work runs, are printed
 * beside them, so that lateness of the machine can be told from lateness of the playback.
 */
#include "bench/support/note_timing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "bench/support/figures.h"
#include "platform/timer.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_server.h"

namespace bench {
namespace {

constexpr double kMaxSpacingError = 1.5;
constexpr uint32_t kTicksApart = 3;
constexpr uint16_t kTempo = 13700;  // So that the notes fall anywhere within both periods.
// The tempo is in hundredths of a beat per minute: at 137 a beat lasts 60,000 / 137, about 438 ms,
// and kDefaultPpq ticks share it.
constexpr double kIdealSpacing = kTicksApart * 60'000 * 100.0 / kTempo / kDefaultPpq;

}  // namespace

double Percentile(Samples samples, double percent) {
  std::ranges::sort(samples);
  // Picks the nearest rank: 99 % of 200 samples is the 198th, at index 197. With no samples the
  // index wraps around and at() throws.
  return samples.at(static_cast<size_t>(std::ceil(samples.size() * percent / 100)) - 1);
}

double FramesToMilliseconds(jack_nframes_t frames) {
  return frames * 1000.0 / test::kJackSampleRate;
}

std::vector<test::JackProbe::Event> NoteOns(const std::vector<test::JackProbe::Event>& events) {
  std::vector<test::JackProbe::Event> notes;
  std::ranges::copy_if(events, std::back_inserter(notes), [](const test::JackProbe::Event& event) {
    // In MIDI a note-on with velocity 0 ends a note, so it isn't counted.
    return event.bytes.front() == kNoteOn && event.bytes.back() > 0;
  });
  return notes;
}

std::vector<jack_nframes_t> NoteOnFrames(const std::vector<test::JackProbe::Event>& events) {
  std::vector<jack_nframes_t> frames;
  std::ranges::transform(NoteOns(events), std::back_inserter(frames),
                         &test::JackProbe::Event::frame);
  return frames;
}

std::vector<jack_nframes_t> AwaitNotes(const test::JackProbe& probe, size_t count) {
  Require(test::Eventually([&] { return NoteOnFrames(probe.Received()).size() == count; }),
          "receiving every note");
  return NoteOnFrames(probe.Received());
}

Samples WakeUpErrorsDuring(const std::function<void()>& work) {
  Samples errors;
  const auto timer = platform::MakeSystemTimer();
  timer->Start(kTimerPeriod, [&, last = timer->Now()]() mutable {
    // `last` lives in the callback from one wake-up to the next. With a period of 1 ms, a gap of
    // 1.3 ms or of 0.7 ms counts as an error of 0.3.
    const platform::TimePoint before = std::exchange(last, timer->Now());
    errors.push_back(std::abs(Milliseconds(last - before - kTimerPeriod).count()));
  });
  work();
  // The callback writes to `errors`, so the timer is stopped before the samples are returned.
  timer->Stop();
  return errors;
}

void PrintSpread(std::string_view heading, const Samples& notes, double at_most,
                 const Samples& wake_ups) {
  PrintHeading(heading);
  PrintFigure("half of the notes within", Percentile(notes, 50), "ms");
  PrintFigure("99 % of the notes within", Percentile(notes, 99), "ms", at_most);
  PrintFigure("the worst", Percentile(notes, 100), "ms");
  PrintFigure("99 % of the machine's wake-ups within", Percentile(wake_ups, 99), "ms");
}

HSEQ MakeEvenSong() {
  const HSEQ song = SEQCREATESEQ(0, 0);
  SEQCLEARTEMPOMAP(song, kTempo);
  const HSTREAM track = SEQCREATESTREAM(song, 0, 0);
  SEQSETSTREAMPARAM(track, StreamMute, false);
  for (size_t note = 0; note < kEvenNotes; ++note) {
    const auto event = EventRecord::Make(note * kTicksApart, kNoteOn, 60, 100, 1);
    SEQPUTEVT(track, &event);
    // Steps past the event just put, so that the next one goes after it.
    SEQNXTEVT(track);
  }
  return song;
}

void PrintSpacing(std::string_view heading, const std::vector<jack_nframes_t>& frames,
                  const Samples& wake_ups) {
  Samples errors;
  // Each note is compared with the one before, so n notes give n - 1 errors and one late note
  // affects two of them. At least two frames are needed, as Percentile throws without samples.
  for (size_t note = 1; note < frames.size(); ++note) {
    errors.push_back(
        std::abs(FramesToMilliseconds(frames[note] - frames[note - 1]) - kIdealSpacing));
  }
  PrintSpread(heading, errors, kMaxSpacingError, wake_ups);
}

}  // namespace bench
