#pragma once

#include <qezseq.h>

#include "engine/files/memory_blocks.h"

namespace qez {

class InputFile;
class OutputFile;

// What outlasts one call of a file export, or has to be found again from inside one.
struct FileState {
  FileError error = FileError::None;

  // The song file that kind procedures reach through SEQIOREAD, SEQIOWRITE and SEQIOSEEK.
  InputFile* input = nullptr;
  OutputFile* output = nullptr;

  MemoryBlocks blocks;
};

}  // namespace qez
