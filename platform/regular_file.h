#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

// An ordinary file, open for reading. Anything else is refused, since a pipe or a device could keep
// the caller waiting for ever.
class RegularFile {
 public:
  explicit RegularFile(const std::filesystem::path& path);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool IsOpen() const { return descriptor_ >= 0; }
  uint64_t Size() const { return size_; }  // When it was opened.
  // False unless all of `bytes` could be filled.
  bool ReadAt(uint64_t offset, std::span<uint8_t> bytes) const;

 private:
  int descriptor_ = -1;
  uint64_t size_ = 0;
};

// The whole of an ordinary file. Nothing when it cannot be read or is too long.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path,
                                           uintmax_t max_size = UINTMAX_MAX);

}  // namespace platform
