// Loading, saving and editing a song of a million notes.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include <qezseq.h>

#include "bench/support/figures.h"
#include "bench/support/large_song.h"
#include "tests/support/temporary_home.h"

namespace bench {
namespace {

constexpr double kMaxMegabytes = 40;
constexpr std::string_view kPeakOption = "--peak-of-loading";

// The load and save functions of one file format, so that TimeFormat can treat both formats alike.
struct Format {
  std::string_view file_name;
  HSEQ (*load)(const char* path, HMEMORY memory);
  uint16_t (*save)(HSEQ song, const char* path, HMEMORY* memory);
};
constexpr Format kMidi = {"song.mid", SEQLOADMIDIFILE, SEQSAVEMIDIFILE};
constexpr Format kNative = {"song.wrk", SEQLOADQUORVANEFILE, SEQSAVEQUORVANEFILE};

struct FormatTimes {
  Cost save;
  Cost load;
};
struct SongTimes {
  FormatTimes midi;
  FormatTimes native;
};

uint32_t CountEvents(HSEQ song) {
  uint32_t count = 0;
  // The lambda captures nothing, so the address of `count` travels through the integer argument
  // and is cast back here.
  const auto add = [](HSEQ, HSTREAM stream, uintptr_t sum) {
    *reinterpret_cast<uint32_t*>(sum) += SEQSTREAMLEN(stream);
  };
  SEQENUMSTREAMS(song, add, reinterpret_cast<uintptr_t>(&count));
  return count;
}

// Saves and loads the same song in one format. The file that the save leaves is the input of the
// load, and the loaded song is compared with `song` by its number of events.
FormatTimes TimeFormat(const Format& format, HSEQ song, const std::filesystem::path& directory) {
  const std::string path = directory / format.file_name;
  const auto save = [&] { Require(format.save(song, path.c_str(), nullptr), "saving"); };
  // Shared by `load`, which sets it, and `check`, which counts its events and destroys it.
  // Destroying it after each run keeps loaded songs from piling up over the samples.
  HSEQ loaded = 0;
  const auto load = [&] { loaded = format.load(path.c_str(), 0); };
  const auto check = [&] {
    Require(loaded && CountEvents(loaded) == CountEvents(song), "loading every note");
    SEQDESTROYSEQ(loaded);
  };
  // Braced initializers are evaluated from left to right, so the file has been written before the
  // first load.
  return {Measure({.run = save}), Measure({.run = load, .clean_up = check})};
}

// Leaves both files in `directory`.
SongTimes TimeSong(SongSize size, const std::filesystem::path& directory) {
  const HSEQ song = MakeLargeSong(size);
  const SongTimes times = {TimeFormat(kMidi, song, directory),
                           TimeFormat(kNative, song, directory)};
  SEQDESTROYSEQ(song);
  return times;
}

// The text goes to /dev/null, so writing it to a disk is no part of the time. Elapsed time is used
// because the work happens in another process, which the processor figure doesn't cover.
double TimeMidicsv(const std::filesystem::path& file) {
  const std::string command = fmt::format("midicsv '{}' /dev/null", file.string());
  return Measure({.run = [&] { Require(std::system(command.c_str()) == 0, command); }}).elapsed;
}

// Measured in a process that has done nothing else.
void PrintPeakOfLoading(const std::filesystem::path& file) {
  // The link is resolved here because the command runs through a shell, where /proc/self/exe would
  // no longer name this program.
  const std::string command =
      fmt::format("'{}' {} '{}'", std::filesystem::read_symlink("/proc/self/exe").string(),
                  kPeakOption, file.string());
  // The child prints to the same output. Lines still in this process's buffer would otherwise come
  // out after the child's figure.
  std::fflush(stdout);
  Require(std::system(command.c_str()) == 0, command);
}

void LoadAndPrintPeak(const char* file) {
  Require(kMidi.load(file, 0), "loading");
  // The peak is a high-water mark, so it also includes memory that the load used and gave back
  // before it returned.
  PrintFigure("MIDI load, peak of the whole process", PeakMegabytes(), "MB", kMaxMegabytes);
}

void MeasureFiles(SongSize size, const std::filesystem::path& directory) {
  // The tenth has to come first. Both songs use the same file names, and midicsv and the
  // measurement of the peak need the files of the whole song, which the second call leaves behind.
  const SongTimes tenth = TimeSong({size.notes / 10, size.tracks}, directory);
  const SongTimes whole = TimeSong(size, directory);
  const double midicsv = TimeMidicsv(directory / kMidi.file_name);

  PrintHeading(fmt::format("{} notes in {} track(s); saves include syncing to the disk", size.notes,
                           size.tracks));
  PrintFigure("midicsv", midicsv, "ms");
  // The target moves with the machine: if midicsv takes 800 ms, the load may take 400 ms.
  PrintFigure("MIDI load, against half of midicsv", whole.midi.load.elapsed, "ms", midicsv / 2);
  PrintPeakOfLoading(directory / kMidi.file_name);
  PrintFigure("MIDI save", whole.midi.save.elapsed, "ms");
  PrintFigure("native load, against the MIDI load", whole.native.load.elapsed, "ms",
              whole.midi.load.elapsed);
  PrintFigure("native save, against the MIDI load", whole.native.save.elapsed, "ms",
              whole.midi.load.elapsed);

  PrintHeading("Their processor time, compared with a tenth of the notes");
  PrintGrowth("MIDI load", tenth.midi.load, whole.midi.load);
  PrintGrowth("MIDI save", tenth.midi.save, whole.midi.save);
  PrintGrowth("native load", tenth.native.load, whole.native.load);
  PrintGrowth("native save", tenth.native.save, whole.native.save);
}

// `edit` gets a stream of `before` notes, positioned at its start, and has to leave `after`.
template <typename Edit>
Cost TimeEdit(uint32_t before, uint32_t after, Edit edit) {
  // The sequence lives through all the samples, while each run gets a stream of its own that
  // `check` destroys.
  const HSEQ song = SEQCREATESEQ(0, 0);
  HSTREAM stream = 0;
  const auto prepare = [&] {
    stream = SEQCREATESTREAM(song, 0, 0);
    AppendNotes(stream, before);
    // Appending leaves the position at the end of the stream, where the deleting edits would find
    // nothing to delete.
    SEQSEEK(stream, SeekOrigin::Start, 0);
  };
  const auto check = [&] {
    Require(SEQSTREAMLEN(stream) == after, "editing every event");
    SEQDESTROYSTREAM(stream);
  };
  const Cost time = Measure({prepare, [&] { edit(stream); }, check});
  SEQDESTROYSEQ(song);
  return time;
}

Cost TimeAppending(uint32_t notes) {
  return TimeEdit(0, notes, [&](HSTREAM stream) { AppendNotes(stream, notes); });
}

Cost TimeDeletingAll(uint32_t notes) {
  // Deleting brings the next event to the current position, so the loop needs no step forward and
  // ends when nothing is left.
  return TimeEdit(notes, 0, [](HSTREAM stream) {
    while (SEQDELEVT(stream)) continue;
  });
}

Cost TimeDeletingEverySecond(uint32_t notes) {
  // After each deletion the step skips the event that moved up. Of 5 events the first, third and
  // fifth go and 2 stay, which matches `notes / 2` rounded down.
  return TimeEdit(notes, notes / 2, [](HSTREAM stream) {
    while (SEQDELEVT(stream)) SEQNXTEVT(stream);
  });
}

void MeasureEdits(uint32_t notes) {
  PrintHeading(
      fmt::format("Processor time of editing {} events one by one, compared with a tenth", notes));
  PrintGrowth("append", TimeAppending(notes / 10), TimeAppending(notes));
  PrintGrowth("delete all", TimeDeletingAll(notes / 10), TimeDeletingAll(notes));
  PrintGrowth("delete every second", TimeDeletingEverySecond(notes / 10),
              TimeDeletingEverySecond(notes));
}

}  // namespace
}  // namespace bench

// The engine is never opened: songs and files need no devices and no settings.
int main(int argc, char** argv) {
  // Handled before anything else is set up, so that the child's peak holds little besides the load
  // itself.
  if (argc == 3 && argv[1] == bench::kPeakOption) {
    bench::LoadAndPrintPeak(argv[2]);
    return 0;
  }
  const test::TemporaryHome home;
  bench::MeasureFiles({}, home.Path());
  // Only the number of tracks is given, so the song keeps the default number of notes, now all in
  // one stream.
  bench::MeasureFiles({.tracks = 1}, home.Path());
  bench::MeasureEdits(bench::SongSize{}.notes);
}
