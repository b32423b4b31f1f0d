/*
 * Does for the engine's own file format what the MIDI file exports do for theirs: the same
 * LoadSong and SaveSong, given the native reader and writer.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/files/native_reader.h"
#include "engine/files/native_writer.h"
#include "engine/operations/song_transfer.h"

using namespace qez;

HSEQ SEQLOADQUORVANEFILE(const char* path, HMEMORY memory) {
  return WithEngine([&](Engine& engine) { return LoadSong(engine, path, memory, ReadNativeSong); });
}

uint16_t SEQSAVEQUORVANEFILE(HSEQ sequence, const char* path, HMEMORY* memory) {
  return WithEngine(
      [&](Engine& engine) { return SaveSong(engine, sequence, path, memory, WriteNativeSong); });
}
