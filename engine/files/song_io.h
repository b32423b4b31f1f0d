#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <qezseq.h>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"

namespace qez {

// Thrown by readers and writers; the export that started them keeps the code for SEQGETFILEERROR.
struct FileFailure {
  FileError code;
};

// What kind procedures are given for the one file that is open, be it on disk or in memory.
inline constexpr HFILE kOpenFile = 1;

// A file or a block of memory, read through a buffer.
class InputFile {
 public:
  explicit InputFile(const std::filesystem::path& path);  // Throws CannotOpen.
  explicit InputFile(std::span<const uint8_t> memory);

  bool IsMemory() const { return !disk_; }
  uint64_t Size() const { return size_; }
  uint64_t Position() const { return window_start_ + cursor_; }
  uint64_t Remaining() const { return Size() - Position(); }
  void Seek(uint64_t position);  // No further than Size().

  // All of these throw CannotRead when the bytes are not there, before allocating for them.
  void Require(uint64_t count) const;
  uint8_t ReadByte() {
    if (cursor_ == window_.size()) Refill();
    return window_[cursor_++];
  }
  void Read(std::span<uint8_t> bytes);
  std::vector<uint8_t> ReadBytes(uint64_t count);
  std::string ReadText(uint64_t count);  // Without what follows a zero byte.
  void Skip(uint64_t count);

 private:
  void Refill();
  void ReadFromDisk(std::span<uint8_t> bytes) const;

  std::optional<platform::RegularFile> disk_;
  std::vector<uint8_t> buffer_;
  uint64_t size_ = 0;
  // The bytes at hand: what the buffer holds, or all of the memory.
  std::span<const uint8_t> window_;
  uint64_t window_start_ = 0;
  size_t cursor_ = 0;
};

// A file that replaces another when it is whole, or a growing block of memory.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);  // Throws CannotOpen.
  OutputFile() = default;

  bool IsMemory() const { return !disk_; }
  uint64_t Size() const { return std::max(size_, Position()); }
  uint64_t Position() const { return buffer_start_ + cursor_; }

  // All of these throw CannotWrite. So does Commit after any of them has, since a kind procedure
  // may have overlooked it.
  void Seek(uint64_t position);  // No further than Size().
  void WriteByte(uint8_t byte) {
    if (cursor_ == buffer_.size()) MakeRoom();
    buffer_[cursor_++] = byte;
  }
  void Write(std::span<const uint8_t> bytes);
  void WriteText(std::string_view text);
  void Commit();

  std::vector<uint8_t> TakeMemory();

 private:
  void MakeRoom();
  void Flush();
  [[noreturn]] void Fail();

  std::optional<platform::FileReplacement> disk_;
  std::vector<uint8_t> buffer_;  // What has yet to go to the disk, or all of the memory.
  uint64_t buffer_start_ = 0;
  size_t cursor_ = 0;
  uint64_t size_ = 0;  // As of the last Seek.
  bool failed_ = false;
};

}  // namespace qez
