// The Edit menu's commands on a large song: editing [notes, a million by default]
#include <string>

#include <fmt/format.h>

#include "app/init/modules.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/view/view_manager.h"
#include "bench/support/offscreen_program.h"

namespace bench {
namespace {

constexpr double kMaxCommandMs = 500;
constexpr int kTappedTrack = 255;

// {0} is the whole song as From and Thru, and {1} a later time.
constexpr std::pair<const char*, const char*> kCommands[] = {
    {"Quantize", "(EditQuantize {0} 0 40 100 1 1)"},
    {"Quantize with the filter", "(EditQuantize {0} 1 40 100 1 1)"},
    {"Slide", "(EditSlide {0} 0 1 0)"},
    {"Transpose", "(EditTranspose {0} 0 2 0)"},
    {"Transpose diatonically", "(EditTranspose {0} 0 2 1)"},
    {"Length", "(EditLength {0} 0 50 1 1)"},
    {"Retrograde", "(EditRetrograde {0} 0)"},
    {"Controller Fill", "(EditControlFill {0} 8 1 0 127)"},
    {"Velocity Scale", "(EditVelocityScale {0} 0 50 150 1)"},
    {"Fit to Time", "(EditFitToTime {0} {1} 1)"},
    {"Fit Improvisation", "(EditFitImprov 255)"},
    {"Interpolate", "(EditInterpolate 1)"},
    {"Copy", "(EditCopy {0} 1 0 0 0 0)"},
    {"Cut", "(EditCut {0} 1 0 0 0 0 1)"},
    {"Cut with the filter", "(EditCut {0} 1 1 0 0 0 0)"},
    {"Paste, blending", "(EditPaste 15 1 0 1 0 0 0)"},
    {"Paste, replacing", "(EditPaste 15 1 1 1 0 0 0)"},
    {"Paste To One Track", "(EditPasteToTrack 15 1 0 1 0 0 0 0)"},
};

// A command that runs but answers "0 " counts as failed too, so that a command that did nothing
// isn't timed as a fast one. The failure is reported with the script line itself.
void RunLine(lumarok::Application& program, const std::string& line) {
  const lumarok::RunResult result = program.GetModules().scripting.Runner().RunProgram(line);
  Require(result.succeeded && result.text != "0 ", line);
}

// All of it is selected, and in the clip buffer.
void InstallSong(lumarok::Application& program, SongSize size) {
  lumarok::Shell& shell = program.GetShell();
  // The views hear of the closing before the sequence is exchanged, so that they can drop what
  // they are doing with the old one.
  shell.views.BroadcastViewNotify({lumarok::ChangeCode::DocumentClosing});
  // The sequence that the call hands back is destroyed at once, so repeated set-ups don't pile up
  // large songs.
  SEQDESTROYSEQ(shell.files.SetDocumentSequence(MakeLargeSong(size), {}));
  // Thru must be set before the copy below, which takes its end from it.
  shell.document.thru = shell.document.End();
  RunLine(program, "(TrackSelect 1 -1)");
  RunLine(program, fmt::format("(EditCopy 0 {} 1 0 0 0 0)", shell.document.thru));
}

void AddTaps(lumarok::Document& song) {
  constexpr int kTaps = 1000;
  constexpr int kTicksBetweenTaps = kDefaultPpq - 10;
  const HSTREAM stream = song.EnsureStream(kTappedTrack);
  // The body sees 999 first and 0 last, so the latest tap is inserted first. The taps are ten
  // ticks short of a beat apart.
  for (int tap = kTaps; tap-- > 0;) {
    const auto note = EventRecord::Make(tap * kTicksBetweenTaps, StatusByte(EventKind::Note));
    SEQINSEVT(stream, &note);
  }
}

// The times include two undo snapshots: that of the script and that of the command.
void MeasureCommands(lumarok::Application& program, SongSize size) {
  PrintHeading(fmt::format("{} notes in {} track(s)", size.notes, size.tracks));
  lumarok::Document& song = program.GetShell().document;
  // With a song that ends at 5000, the pattern for Slide becomes "(EditSlide 0 5000 0 1 0)", and
  // that for Fit to Time "(EditFitToTime 0 5000 6000 1)".
  for (const auto& [name, pattern] : kCommands) {
    std::string line;
    const auto prepare = [&, pattern = pattern] {
      InstallSong(program, size);
      AddTaps(song);
      // The line can be built only once the song is installed, as its end goes into it. The timed
      // function reads the line by reference, and so depends on this step. The pattern comes from
      // a table at run time, hence fmt::runtime.
      line = fmt::format(fmt::runtime(pattern), fmt::format("0 {}", song.thru), song.thru + 1000);
    };
    const Cost cost = Measure({prepare, [&] { RunLine(program, line); }});
    PrintFigure(name, cost.elapsed, "ms", kMaxCommandMs);
  }
}

// Times one paste command that repeats a phrase of `phrase` notes `repetitions` times on a single
// track. Installing the song, shrinking it and copying it are left to the preparation.
Cost TimeRepetitions(lumarok::Application& program, uint32_t phrase, uint32_t repetitions) {
  const lumarok::Document& song = program.GetShell().document;
  const std::string line = fmt::format("(EditPaste 0 {} 0 1 0 0 0)", repetitions);
  const auto prepare = [&] {
    InstallSong(program, {phrase, 1});
    // Short enough for all repetitions to fit into a song.
    RunLine(program, fmt::format("(EditFitToTime 0 {} 100 1)", song.thru));
    // Replaces the clip that InstallSong left, which still has the phrase at its full length.
    RunLine(program, "(EditCopy 0 100 1 0 0 0 0)");
  };
  const auto check = [&] {
    // The original phrase stays in the track beside its copies: 20 notes pasted 10 times must give
    // 220.
    Require(SEQSTREAMLEN(song.StreamOf(0)) == phrase * (repetitions + 1), "pasting every note");
  };
  return Measure({prepare, [&] { RunLine(program, line); }, check});
}

void Run(lumarok::Application& program, uint32_t notes) {
  // The filter passes about every second note, and Interpolate changes all.
  RunLine(program, "(SetFilterRange 0 1 1 64 127)");
  RunLine(program, "(SetFilterRange 2 0 1 127 0)");
  MeasureCommands(program, {notes});
  // The same number of notes again, now all in one track.
  MeasureCommands(program, {notes, 1});

  constexpr uint32_t kPhrase = 20;
  // A million notes give 50,000 repetitions. The lower bound keeps a tenth of them at 1 or more:
  // 100 notes would give 5, which is raised to 10.
  const uint32_t repetitions = std::clamp<uint32_t>(notes / kPhrase, 10, UINT16_MAX);
  PrintHeading(
      fmt::format("Processor time of pasting {} repetitions, compared with a tenth", repetitions));
  // Each call installs its own song, so it doesn't matter which of the two arguments is evaluated
  // first.
  PrintGrowth("Paste", TimeRepetitions(program, kPhrase, repetitions / 10),
              TimeRepetitions(program, kPhrase, repetitions));
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::Run);
}
