#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/files/song_format.h"
#include "engine/files/sysx_file.h"

using namespace qez;

namespace {

// Without the lock: the timer thread never touches the bytes of a bank.
bool TransferBank(HSYSX handle, const char* path, auto transfer) {
  return WithEngine([&](Engine& engine) {
    return RunFileOperation(engine.files, [&] {
      SysxBank* bank = engine.songs.FindBank(handle);
      if (!bank) throw FileFailure{FileError::General};
      transfer(TextOf(path), *bank);
    });
  });
}

}  // namespace

uint16_t SEQLOADSYSXBANK(HSYSX bank, const char* path) {
  return TransferBank(bank, path, AppendSysxFile);
}

uint16_t SEQSAVESYSXBANK(HSYSX bank, const char* path) {
  return TransferBank(bank, path, WriteSysxFile);
}
