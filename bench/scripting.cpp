// RUX programs that visit every event of a song: scripting [notes, a million by default]
#include <cstdlib>
#include <string_view>

#include <QApplication>
#include <fmt/format.h>

#include "app/init/application.h"
#include "app/init/modules.h"
#include "app/shell/document/document.h"
#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/temporary_home.h"

namespace bench {
namespace {

constexpr double kMaxVisitMs = 2000;
constexpr double kMaxCostOfTenTimes = 12;

// The time includes the undo snapshot. `events_left` is for each event that there was.
Cost TimeBody(lumarok::Application& program, std::string_view body, uint32_t notes,
              uint32_t events_left) {
  lumarok::Document& song = program.GetShell().document;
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
    Require(SEQSTREAMLEN(song.StreamOf(0)) == notes * events_left, "visiting every note");
  };
  return Measure({fill, run, check});
}

void Run(lumarok::Application& program, uint32_t notes) {
  PrintHeading(fmt::format("{} notes in one track", notes));
  PrintFigure("(+= Note.Vel 1)", TimeBody(program, "(+= Note.Vel 1)", notes, 1).elapsed, "ms",
              kMaxVisitMs);

  const auto print_growth = [&](std::string_view name, std::string_view body, uint32_t left) {
    const Cost small = TimeBody(program, body, notes / 10, left);
    const Cost large = TimeBody(program, body, notes, left);
    PrintFigure(name, large.elapsed, "ms");
    PrintFigure("  against a tenth of the notes", large.processor / small.processor, "times",
                kMaxCostOfTenTimes);
  };
  print_growth("(delete)", "(delete)", 0);
  print_growth("(delete) and (insert ...)", "(do (delete) (insert Event.Time 0 PATCH 1))", 1);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const uint32_t notes = argc > 1 ? std::atoi(argv[1]) : bench::SongSize().notes;
  const test::TemporaryHome home;
  const test::ScopedVariable no_jack = test::WithoutJackServer();
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/1);
  unsetenv("DBUS_SESSION_BUS_ADDRESS");

  const QApplication desktop(argc, argv);
  lumarok::SetUpDesktop();
  lumarok::Application program;
  bench::Require(program.Start({}), "starting");
  bench::Run(program, notes);
}
