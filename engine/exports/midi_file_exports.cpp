/*
 * Connects the shared load and save operations, LoadSong and SaveSong, with the reader and writer
 * for MIDI files; a path and a memory argument are both passed through.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/files/midi_file_reader.h"
#include "engine/files/midi_file_writer.h"
#include "engine/operations/song_transfer.h"

using namespace qez;

HSEQ SEQLOADMIDIFILE(const char* path, HMEMORY memory) {
  return WithEngine([&](Engine& engine) { return LoadSong(engine, path, memory, ReadMidiFile); });
}

uint16_t SEQSAVEMIDIFILE(HSEQ sequence, const char* path, HMEMORY* memory) {
  return WithEngine(
      [&](Engine& engine) { return SaveSong(engine, sequence, path, memory, WriteMidiFile); });
}
