#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <qezseq.h>

namespace qez {

class InputFile;
class OutputFile;

// What outlasts one call of a file export, or has to be found again from inside one.
struct FileState {
  FileError error = FileError::None;

  // The song file that kind procedures reach through SEQIOREAD, SEQIOWRITE and SEQIOSEEK.
  InputFile* input = nullptr;
  OutputFile* output = nullptr;

  std::map<HMEMORY, std::vector<uint8_t>> blocks;
  HMEMORY last_block = 0;
};

}  // namespace qez
