// RUX programs that visit every event of a song: scripting [notes, a million by default]
#include <string_view>

#include <fmt/format.h>

#include "app/init/modules.h"
#include "app/shell/document/document.h"
#include "bench/support/offscreen_program.h"

namespace bench {
namespace {

constexpr double kMaxVisitMs = 2000;

// The time includes the undo snapshot. `events_left` is for each event that there was.
Cost TimeBody(lumarok::Application& program, std::string_view body, uint32_t notes,
              uint32_t events_left) {
  lumarok::Document& song = program.GetShell().document;
  // Trials change or delete the notes, so each one starts by emptying track 0 and filling it
  // again. Measure leaves this out of the time.
  const auto fill = [&] {
    const HSTREAM stream = song.EnsureStream(0);
    SEQDELETERANGE(stream, 0, SEQSTREAMLEN(stream));
    AppendNotes(stream, notes);
    song.thru = kMaxTime;
  };
  const auto run = [&] {
    const std::string text = fmt::format("NIL\n{}", body);
    Require(program.GetModules().scripting.Runner().RunProgram(text).succeeded, "running");
  };
  const auto check = [&] {
    // Stops a program that skipped events from giving a good figure. With 1000 notes, 0 left per
    // event demands an empty track and 1 left demands 1000 events.
    Require(SEQSTREAMLEN(song.StreamOf(0)) == notes * events_left, "visiting every note");
  };
  return Measure({fill, run, check});
}

void Run(lumarok::Application& program, uint32_t notes) {
  PrintHeading(fmt::format("{} notes in one track", notes));
  PrintFigure("(+= Note.Vel 1)", TimeBody(program, "(+= Note.Vel 1)", notes, 1).elapsed, "ms",
              kMaxVisitMs);

  // The same body runs on a tenth of the notes and on all of them, so a cost that grows faster
  // than the song shows up in the ratio.
  const auto print_growth = [&](std::string_view name, std::string_view body, uint32_t left) {
    PrintGrowth(name, TimeBody(program, body, notes / 10, left),
                TimeBody(program, body, notes, left));
  };
  print_growth("(delete)", "(delete)", 0);
  // Each deleted note is replaced by one inserted event, so the count stays the same.
  print_growth("(delete) and (insert ...)", "(do (delete) (insert Event.Time 0 PATCH 1))", 1);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::Run);
}
