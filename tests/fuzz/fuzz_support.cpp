/*
 * Shared body of the file fuzzers: loads the input from memory, runs time conversions on the
 * resulting song, then saves and reloads it in both formats. The conversions' results are dropped,
 * since they matter only if a call crashes or hangs. Broken expectations go through Check, whose
 * abort the fuzzer records as a crash for that input.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/text_kind.h"

namespace fuzz {
namespace {

using SaveExport = uint16_t (*)(HSEQ song, const char* path, HMEMORY* memory);

void ConvertTime(HSEQ song, uint32_t tick) {
  char text[16];
  SEQTICK2MBTSTR(song, tick, text, true);
  SEQTICK2HMSFSTR(song, tick, text);
  SEQFRAME2TICKRNDOPT(song, SEQTICK2FRAME(song, tick), Rounding::Nearest);

  uint16_t measure = 0;
  uint16_t beat = 0;
  uint16_t tick_in_beat = 0;
  SEQTICK2MBT(song, tick, &measure, &beat, &tick_in_beat);
  SEQMBT2TICK(song, measure, beat, tick_in_beat);
  for (const auto step : {SEQTICKNEXTMEAS, SEQTICKPREVMEAS, SEQTICKNEXTBEAT, SEQTICKPREVBEAT}) {
    step(song, tick);
  }
}

void ConvertTimes(HSEQ song) {
  // The first and last possible ticks and the limit kMaxTime try the edges; the markers below add
  // times chosen by the input.
  for (const uint32_t tick : {0u, 1000u, kMaxTime, UINT32_MAX}) ConvertTime(song, tick);
  for (uint32_t index = 0; index < SEQNUMMARKERS(song); ++index) {
    uint32_t tick = 0;
    uint16_t locked = false;
    SEQGETMARKERTIME(song, index, &tick, &locked);
    ConvertTime(song, tick);
  }
}

void SaveAndReload(HSEQ song, SaveExport save, LoadExport load) {
  HMEMORY saved = 0;
  // A null path makes the export write to memory, and the caller then owns the handle.
  Check(save(song, nullptr, &saved), "A song that loaded cannot be saved");
  const HSEQ again = load(nullptr, saved);
  Check(again != 0, "A song that was saved does not load");
  SEQDESTROYSEQ(again);
  SEQMEMFREE(saved);
}

}  // namespace

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s (file error %d)\n", what, static_cast<int>(SEQGETFILEERROR()));
  std::abort();
}

void LoadAndExercise(LoadExport load, const uint8_t* data, size_t size) {
  test::TextKind::Register();
  const HMEMORY input = SEQMEMCREATE(data, size);
  const HSEQ song = load(nullptr, input);
  // Freed before the song is used, so a song that still pointed into its input would touch
  // released memory.
  SEQMEMFREE(input);
  // Checked in both directions, and before later calls can replace the file error.
  Check((song != 0) == (SEQGETFILEERROR() == FileError::None), "Result and error code disagree");
  if (song) {
    ConvertTimes(song);
    SaveAndReload(song, SEQSAVEQUORVANEFILE, SEQLOADQUORVANEFILE);
    SaveAndReload(song, SEQSAVEMIDIFILE, SEQLOADMIDIFILE);
    SEQDESTROYSEQ(song);
  }
  // Holds for refused input too: a load that fails halfway must release the payloads it had
  // already made.
  Check(test::TextKind::texts.empty(), "A payload was not released");
  SEQUNREGISTEREVENTKIND(nullptr);
}

}  // namespace fuzz
