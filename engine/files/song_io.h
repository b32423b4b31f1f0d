#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <qezseq.h>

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
  ~InputFile();

  uint64_t Size() const;
  uint64_t Position() const;
  uint64_t Remaining() const { return Size() - Position(); }
  void Seek(uint64_t position);  // No further than Size().

  // All of these throw CannotRead when the bytes are not there, before allocating for them.
  uint8_t ReadByte();
  void Read(std::span<uint8_t> bytes);
  std::vector<uint8_t> ReadBytes(uint64_t count);
  void Skip(uint64_t count);
};

// A file that replaces another when it is whole, or a growing block of memory.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path);  // Throws CannotOpen.
  OutputFile();
  ~OutputFile();

  uint64_t Size() const;
  uint64_t Position() const;

  // All of these throw CannotWrite.
  void Seek(uint64_t position);  // No further than Size().
  void WriteByte(uint8_t byte);
  void Write(std::span<const uint8_t> bytes);
  void Commit();

  std::vector<uint8_t> TakeMemory();
};

}  // namespace qez
