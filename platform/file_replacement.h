#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace platform {

// Writes a file so that a failure or a crash leaves the old one whole: the bytes go to a temporary
// file beside it, which takes its place in Commit. A symbolic link is followed, the old file's
// permissions are kept, and a file that is write-protected is not replaced. A Commit also removes
// the temporary files that writers which died on the way left in the same folder.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  ~FileReplacement();  // Without a Commit, removes the temporary file.
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes);
  // Syncs and renames. False also when an earlier write failed.
  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int descriptor_ = -1;
  bool failed_ = false;
};

bool ReplaceFile(const std::filesystem::path& path, std::string_view contents);

}  // namespace platform
