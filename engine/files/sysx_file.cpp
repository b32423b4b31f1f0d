#include "engine/files/sysx_file.h"

#include "engine/files/song_io.h"

namespace qez {
namespace {

uint8_t ByteAt(InputFile& file, uint64_t position) {
  file.Seek(position);
  return file.ReadByte();
}

}  // namespace

void AppendSysxFile(const std::filesystem::path& path, SysxBank& bank) {
  InputFile file(path);
  // Judged by its ends first, so that some other, huge file is not read in vain.
  if (file.Size() == 0 || ByteAt(file, file.Size() - 1) != kSysxEnd ||
      ByteAt(file, 0) != kSysxStart) {
    throw FileFailure{FileError::NotSysx};
  }
  if (bank.data.size() + file.Size() > UINT32_MAX) throw FileFailure{FileError::OutOfMemory};

  file.Seek(0);
  const std::vector<uint8_t> bytes = file.ReadBytes(file.Size());
  bank.data.insert(bank.data.end(), bytes.begin(), bytes.end());
}

void WriteSysxFile(const std::filesystem::path& path, const SysxBank& bank) {
  OutputFile file(path);
  file.Write(bank.data);
  file.Commit();
}

}  // namespace qez
