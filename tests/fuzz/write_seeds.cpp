// write_seeds DIRECTORY: gives each fuzzer something valid to start from, in a folder of its name.

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <qezseq.h>

#include "tests/support/sample_song.h"

int main(int argc, char** argv) {
  if (argc != 2) return EXIT_FAILURE;
  const auto seed = [&](const char* fuzzer, const char* name) {
    const auto folder = std::filesystem::path(argv[1]) / fuzzer;
    std::filesystem::create_directories(folder);
    return folder / name;
  };

  const HSEQ song = test::MakeSampleSong(test::TextKind::Register());
  bool written = SEQSAVEQUORVANEFILE(song, seed("native_song_fuzzer", "seed").c_str(), nullptr);
  for (const int format : {0, 1}) {
    SEQSETSEQPARAM(song, SequenceParam::MidiFileFormat, format);
    const auto path = seed("midi_file_fuzzer", format == 0 ? "seed-0" : "seed-1");
    written = written && SEQSAVEMIDIFILE(song, path.c_str(), nullptr);
  }
  written = written && std::ofstream(seed("sysx_hex_fuzzer", "seed"))
                           << "\2F0 7e 7F\t9 1\r\nF7F0F7";
  return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
