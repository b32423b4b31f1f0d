#pragma once

#include <functional>
#include <string_view>

// Measuring, and printing each figure beside its target.
namespace bench {

struct Trial {
  std::function<void()> prepare = [] {};
  std::function<void()> run;  // Only this is timed.
  std::function<void()> clean_up = [] {};
};

// In milliseconds.
struct Cost {
  double elapsed;
  double processor;  // Of this process. It depends less on what else the machine is doing.
};

// The lowest of several samples, which is the one least disturbed.
Cost Measure(const Trial& trial);

// The most memory that this process has had resident, libraries included.
double PeakMegabytes();

// Ends the program: a figure for work that was not done would mean nothing.
void Require(bool holds, std::string_view what);

void PrintHeading(std::string_view heading);
void PrintFigure(std::string_view name, double value, std::string_view unit);
void PrintFigure(std::string_view name, double value, std::string_view unit, double at_most);
// Ten times the work should cost about ten times as much.
void PrintGrowth(std::string_view name, Cost tenth, Cost whole);

}  // namespace bench
