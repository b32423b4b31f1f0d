// write_seeds DIRECTORY: gives each fuzzer something valid to start from, in a folder of its name.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <qezseq.h>

#include "tests/support/sample_song.h"

namespace {

// A semicolon starts a comment on the first line but is plain text inside "a;b". The long starts
// at the lowest 32-bit integer and is later divided by -1, a quotient that would not fit 32 bits
// for that start value.
constexpr char kRuxProgram[] = R"(; Every word of the core.
(do (int i 'a') (word w 40000) (long l -2147483648) (dword d 70000) (string s "a;b"))
(while (< i 100)
  (do (++ i) (-- w) (+= d l) (-= l 1) (*= d d) (/= w 3) (%= l -1) (= Now (random i w))))
(if (&& (>= i w) (|| (<= d l) (!= End From))) (undef TRUE) (= s (format s NIL (/ l -1))))
(switch (== (> 1 2) (% (* 3 (+ 4 5)) (- 6 TIMEBASE))) 0 (error "no") 1 (exit))
)";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  const auto seed = [&](const char* fuzzer, const char* name) {
    const auto folder = std::filesystem::path(argv[1]) / fuzzer;
    // Opening a file for writing does not create its folder.
    std::filesystem::create_directories(folder);
    return folder / name;
  };

  const HSEQ song = test::MakeSampleSong(test::TextKind::Register());
  bool written = SEQSAVEQUORVANEFILE(song, seed("native_song_fuzzer", "seed").c_str(), nullptr);
  // Both files come from the same song, so the format has to be set before each save.
  for (const int format : {0, 1}) {
    SEQSETSEQPARAM(song, SequenceParam::MidiFileFormat, format);
    const auto path = seed("midi_file_fuzzer", format == 0 ? "seed-0" : "seed-1");
    // Once a write has failed, the later seeds are skipped and the program reports failure.
    written = written && SEQSAVEMIDIFILE(song, path.c_str(), nullptr);
  }
  // The first byte, 2, is the line length the fuzzer expects. The octal escape ends before the F;
  // a hexadecimal one would swallow F0.
  written = written && std::ofstream(seed("sysx_hex_fuzzer", "seed"))
                           << "\2F0 7e 7F\t9 1\r\nF7F0F7";
  written = written && std::ofstream(seed("rux_fuzzer", "seed")) << kRuxProgram;
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
