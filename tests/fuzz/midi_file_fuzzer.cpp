/*
 * Passes each input to the MIDI file loader as a whole file.
 */
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadAndExercise(SEQLOADMIDIFILE, data, size);
  return 0;
}
