#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <qezseq.h>

#include "tests/support/peers/jack_probe.h"

// When notes arrive at a JACK port.
namespace bench {

using Milliseconds = std::chrono::duration<double, std::milli>;
using Samples = std::vector<double>;

inline constexpr std::chrono::milliseconds kTimerPeriod(2);  // The engine's default.
inline constexpr uint8_t kNoteOn = StatusByte(EventKind::Note);

double Percentile(Samples samples, double percent);
double FramesToMilliseconds(jack_nframes_t frames);

std::vector<test::JackProbe::Event> NoteOns(const std::vector<test::JackProbe::Event>& events);
std::vector<jack_nframes_t> NoteOnFrames(const std::vector<test::JackProbe::Event>& events);
std::vector<jack_nframes_t> AwaitNotes(const test::JackProbe& probe, size_t count);

// How unevenly the machine wakes a timer that has nothing to do while `work` goes on. A busy or
// virtual machine can miss the targets by this alone.
Samples WakeUpErrorsDuring(const std::function<void()>& work);

void PrintSpread(std::string_view heading, const Samples& notes, double at_most,
                 const Samples& wake_ups);

// A new sequence of evenly spaced notes, and how evenly they have arrived.
inline constexpr size_t kEvenNotes = 1000;
HSEQ MakeEvenSong();
void PrintSpacing(std::string_view heading, const std::vector<jack_nframes_t>& frames,
                  const Samples& wake_ups);

}  // namespace bench
