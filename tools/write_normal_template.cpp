// The build runs this to make NORMAL.TPL: an empty song in 4/4 at 100 beats a minute and 120 ticks
// to the quarter note. It uses the engine's classes, since opening the engine would open devices.
#include <cstdio>
#include <cstdlib>

#include "engine/files/native_writer.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fputs("usage: write_normal_template FILE\n", stderr);
    return EXIT_FAILURE;
  }
  try {
    qez::OutputFile file(argv[1]);
    qez::WriteNativeSong(file, qez::Sequence(qez::MeterMap(kDefaultPpq)), qez::EventKinds());
    file.Commit();
    return EXIT_SUCCESS;
  } catch (const qez::FileFailure&) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return EXIT_FAILURE;
  }
}
