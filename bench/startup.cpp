// Starting the program, and what it costs while it does nothing. The program is this one, run again
// with --as-program, so that it can say when its window has been painted.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QWindow>
#include <fmt/format.h>

#include <qezseq.h>

#include "app/init/application.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/frame.h"
#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "tests/support/peers/child_process.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_server.h"
#include "tests/support/temporary_home.h"

namespace bench {
namespace {

constexpr char kProgramOption[] = "--as-program";
constexpr std::string_view kUpMark = "up, with megabytes: ";
constexpr double kMaxStartMs = 500;
constexpr double kMaxLargeStartMs = 1000;
constexpr double kMaxLargeMegabytes = 150;
constexpr double kMaxIdlePercent = 5;
constexpr std::chrono::seconds kIdleTime{5};

// The child's side of the benchmark: starts the application, reports once its window is painted,
// then runs it normally. `arguments` holds the song to open, or nothing for a new song.
int RunAsProgram(char** argv, const std::vector<std::string>& arguments) {
  // Hides the option and the song from Qt. QApplication keeps a reference to this variable, so it
  // has to outlive `desktop`.
  int argc = 1;
  const QApplication desktop(argc, argv);
  lumarok::SetUpDesktop();
  lumarok::Application application;
  Require(application.Start(arguments), "starting");
  lumarok::Shell& shell = application.GetShell();
  Require(arguments.empty() || shell.document.End() > 0, "opening the song");

  while (!shell.frame.windowHandle()->isExposed()) QApplication::processEvents();
  QApplication::processEvents();
  // repaint() paints before it returns, unlike update(), so the mark below can't be printed ahead
  // of the painting.
  shell.frame.repaint();
  fmt::print("{}{}\n", kUpMark, PeakMegabytes());
  // Without this the mark could stay in the buffer while the application runs, and the parent
  // would go on waiting for it.
  std::fflush(stdout);
  return application.Run();
}

// A run of the program whose window is up.
class Program {
 public:
  // Returns only when the mark has appeared, so timing the constructor times the start. The wait
  // also ends if the child exits, and the failure then shows what it printed.
  explicit Program(const std::string& song) : process_(CommandFor(song)) {
    const auto is_up = [this] { return process_.Output().find(kUpMark) != std::string::npos; };
    test::Eventually([&] { return is_up() || !process_.Running(); });
    Require(is_up(), "bringing up the window: " + process_.Output());
  }

  double Megabytes() const {
    const std::string output = process_.Output();
    // Reads the number right after the mark. std::stod stops at the end of the number, so later
    // output does no harm.
    return std::stod(output.substr(output.find(kUpMark) + kUpMark.size()));
  }

  // Of one core, with all its threads.
  double IdlePercent() const {
    const auto before = ProcessorTime();
    std::this_thread::sleep_for(kIdleTime);
    // 100 ms of processor time in 5 s gives 2 %. Two threads that are busy throughout would give
    // 200 %.
    return 100.0 * (ProcessorTime() - before) / kIdleTime;
  }

 private:
  static std::vector<std::string> CommandFor(const std::string& song) {
    std::vector<std::string> command = {"/proc/self/exe", kProgramOption};
    // An empty name must not be passed on: the child would take it for a song and require that it
    // has a length.
    if (!song.empty()) command.push_back(song);
    return command;
  }

  std::chrono::nanoseconds ProcessorTime() const {
    // The clock belongs to the child process, so the time that this process spends waiting isn't
    // counted.
    clockid_t clock;
    timespec time;
    Require(clock_getcpuclockid(process_.Id(), &clock) == 0 && clock_gettime(clock, &time) == 0,
            "reading the program's clock");
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  }

  test::ChildProcess process_;
};

double TimeStart(const std::string& song) {
  std::unique_ptr<Program> program;
  // Ending the child is left to the clean-up, which isn't timed, so every run starts with no
  // earlier child of this function alive.
  return Measure({.run = [&] { program = std::make_unique<Program>(song); },
                  .clean_up = [&] { program.reset(); }})
      .elapsed;
}

void WriteLargeSongs(const std::string& native, const std::string& midi) {
  Require(SEQOPEN(0, 0) == OpenResult::Opened, "opening the engine");
  const HSEQ song = MakeLargeSong();
  Require(SEQSAVEQUORVANEFILE(song, native.c_str(), nullptr) &&
              SEQSAVEMIDIFILE(song, midi.c_str(), nullptr),
          "saving");
  SEQCLOSE();
}

void Run() {
  const test::TemporaryHome home;
  // The children inherit the environment, so all of these variables have to be set before the
  // first Program starts.
  const test::ScopedVariable no_jack = test::WithoutJackServer();
  // Without a display the window is painted offscreen. A platform that the user has already chosen
  // is kept.
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
  setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
  WriteLargeSongs(home / "song.wrk", home / "song.mid");

  PrintHeading("A new song");
  PrintFigure("window up", TimeStart(""), "ms", kMaxStartMs);
  // The temporary Program lives until the end of the statement, so its child is up for the whole
  // idle measurement.
  PrintFigure("idle, of one core", Program("").IdlePercent(), "%", kMaxIdlePercent);
  for (const std::string name : {"song.wrk", "song.mid"}) {
    PrintHeading("A million notes in " + name);
    PrintFigure("window up", TimeStart(home / name), "ms", kMaxLargeStartMs);
    PrintFigure("memory", Program(home / name).Megabytes(), "MB", kMaxLargeMegabytes);
  }
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // Has to come before Run, or each child would start the benchmarks again and launch children of
  // its own.
  if (argc > 1 && std::string_view(argv[1]) == bench::kProgramOption) {
    return bench::RunAsProgram(argv, {argv + 2, argv + argc});
  }
  bench::Run();
}
