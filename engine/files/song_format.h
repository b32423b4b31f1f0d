#pragma once

#include <new>

#include "engine/files/file_state.h"
#include "engine/files/song_io.h"
#include "engine/song/event_kinds.h"
#include "engine/song/sequence.h"

// What a reader or writer of a song is given, whatever the format. Readers and writers report a
// failure by throwing FileFailure or std::bad_alloc. The engine's lock is not held while they run.
namespace qez {

struct LoadContext {
  const EventKinds& kinds;
  int open_outputs = 0;
};

// Fills a new sequence. Payloads that are in its streams are released when it fails.
using SongReader = void (*)(InputFile& file, Sequence& song, const LoadContext& context);
// The song has no takes, and nothing can change it meanwhile.
using SongWriter = void (*)(OutputFile& file, const Sequence& song, const EventKinds& kinds);

// Runs `operation` and notes how it ended for SEQGETFILEERROR.
template <typename Operation>
bool RunFileOperation(FileState& files, Operation operation) {
  try {
    files.error = FileError::None;
    operation();
    files.error = FileError::None;  // A kind procedure may have tried one of its own.
  } catch (const FileFailure& failure) {
    files.error = failure.code;
  } catch (const std::bad_alloc&) {
    files.error = FileError::OutOfMemory;
  }
  return files.error == FileError::None;
}

}  // namespace qez
