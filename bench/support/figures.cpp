/*
 * Times pieces of work and prints the results beside their targets. Measure takes the best of
 * several samples, each an average over enough runs to last a while, and each run is prepared and
 * cleaned up outside the clocks. The printing functions only mark a missed target and let the
 * program go on, whereas Require ends it with a failure.
 */
#include "bench/support/figures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include <fmt/format.h>
#include <malloc.h>

namespace bench {
namespace {

std::string FigureText(std::string_view name, double value, std::string_view unit) {
  return fmt::format("  {:<40}{:>9.1f} {}", name, value, unit);
}

Cost RunOnce(const Trial& trial) {
  using Milliseconds = std::chrono::duration<double, std::milli>;
  using ProcessorTicks = std::chrono::duration<std::clock_t, std::ratio<1, CLOCKS_PER_SEC>>;

  trial.prepare();
  // Otherwise small runs would reuse the pages of the last one, while large ones get new pages.
  malloc_trim(0);
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t processor_start = std::clock();
  trial.run();
  // std::clock counts the processor time of all threads in this process, so it can exceed the
  // elapsed time.
  const Milliseconds processor = ProcessorTicks(std::clock() - processor_start);
  const Milliseconds elapsed = std::chrono::steady_clock::now() - start;
  trial.clean_up();
  return {elapsed.count(), processor.count()};
}

// Short runs are averaged, or they would find quiet moments that long runs never get.
Cost Sample(const Trial& trial) {
  constexpr double kLeastMilliseconds = 50;
  Cost sum = {};
  int runs = 0;
  // Runs of 20 ms are repeated three times and averaged over 60 ms, while a run of 50 ms or more
  // happens once. The sum starts at 0, so there is at least one run to divide by.
  for (; sum.elapsed < kLeastMilliseconds; ++runs) {
    const Cost cost = RunOnce(trial);
    sum = {sum.elapsed + cost.elapsed, sum.processor + cost.processor};
  }
  return {sum.elapsed / runs, sum.processor / runs};
}

}  // namespace

Cost Measure(const Trial& trial) {
  constexpr int kSamples = 9;
  Cost best = {HUGE_VAL, HUGE_VAL};
  for (int sample = 0; sample < kSamples; ++sample) {
    const Cost cost = Sample(trial);
    // The two minima are taken separately and may come from different samples.
    best = {std::min(best.elapsed, cost.elapsed), std::min(best.processor, cost.processor)};
  }
  return best;
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kibibytes = 0;
  Require(bool(status >> kibibytes), "reading the peak of memory");
  // The kernel reports units of 1024 bytes, so 100,000 of them are 102.4 MB.
  return kibibytes * 1024 / 1e6;
}

void Require(bool holds, std::string_view what) {
  if (holds) return;
  fmt::print(stderr, "Failed: {}\n", what);
  std::exit(EXIT_FAILURE);
}

void PrintHeading(std::string_view heading) {
  fmt::print("{}\n", heading);
}

void PrintFigure(std::string_view name, double value, std::string_view unit) {
  fmt::print("{}\n", FigureText(name, value, unit));
}

void PrintFigure(std::string_view name, double value, std::string_view unit, double at_most) {
  // Compares the unrounded value, so 40.04 against 40 prints as 40.0 and is still MISSED.
  fmt::print("{:<57} target: at most {:.1f} {}{}\n", FigureText(name, value, unit), at_most, unit,
             value <= at_most ? "" : "  MISSED");
}

void PrintGrowth(std::string_view name, Cost tenth, Cost whole) {
  constexpr double kMaxCostOfTenTimes = 12;
  // Judges processor time: 10 ms growing to 115 ms is 11.5 times and passes, 125 ms misses.
  PrintFigure(fmt::format("{} ({:.1f} to {:.1f} ms)", name, tenth.processor, whole.processor),
              whole.processor / tenth.processor, "times", kMaxCostOfTenTimes);
}

}  // namespace bench
