/*
 * Buffers reading and writing for files on disk and for blocks of memory, and turns failures into
 * FileFailure. The reader keeps a window of the bytes at hand, which is refilled from the disk
 * when the cursor has reached its end; for memory it spans the whole block. The writer collects
 * bytes and flushes them to the disk when the buffer is full, on Seek and on Commit, or just grows
 * the buffer for memory.
 */
#include "engine/files/song_io.h"

#include <new>
#include <utility>

namespace qez {
namespace {

constexpr size_t kBufferSize = 32 * 1024;
constexpr size_t kFirstBlockSize = 128;

}  // namespace

InputFile::InputFile(const std::filesystem::path& path)
    : disk_(std::in_place, path), buffer_(kBufferSize), size_(disk_->Size()) {
  if (!disk_->IsOpen()) throw FileFailure{FileError::CannotOpen};
}

InputFile::InputFile(std::span<const uint8_t> memory) : size_(memory.size()), window_(memory) {}

void InputFile::Seek(uint64_t position) {
  position = std::min(position, size_);
  // A position inside the window, or right at its end, keeps the window. Any other drops it, and
  // the next read fills it from there.
  if (position < window_start_ || position > window_start_ + window_.size()) {
    window_ = {};
    window_start_ = position;
  }
  cursor_ = position - window_start_;
}

void InputFile::Require(uint64_t count) const {
  if (count > Remaining()) throw FileFailure{FileError::CannotRead};
}

void InputFile::Read(std::span<uint8_t> bytes) {
  Require(bytes.size());
  while (!bytes.empty()) {
    if (cursor_ == window_.size()) {
      // With 1,000 bytes left in the window, a read of 40,000 copies those and then takes 39,000
      // straight from the disk, past the buffer.
      if (bytes.size() >= kBufferSize) {
        ReadFromDisk(bytes);
        return Skip(bytes.size());
      }
      Refill();
    }
    const size_t count = std::min(bytes.size(), window_.size() - cursor_);
    std::copy_n(&window_[cursor_], count, bytes.begin());
    cursor_ += count;
    bytes = bytes.subspan(count);
  }
}

std::vector<uint8_t> InputFile::ReadBytes(uint64_t count) {
  Require(count);
  std::vector<uint8_t> bytes(count);
  Read(bytes);
  return bytes;
}

std::string InputFile::ReadText(uint64_t count) {
  const std::vector<uint8_t> bytes = ReadBytes(count);
  return {bytes.begin(), std::ranges::find(bytes, 0)};
}

void InputFile::Skip(uint64_t count) {
  Require(count);
  Seek(Position() + count);
}

// Memory never gets past the check: its window ends where it does.
void InputFile::Refill() {
  Require(1);
  const auto bytes = std::span(buffer_).first(std::min<uint64_t>(kBufferSize, Remaining()));
  window_start_ = Position();
  cursor_ = 0;
  window_ = {};  // In case the read fails half-way.
  ReadFromDisk(bytes);
  window_ = bytes;
}

void InputFile::ReadFromDisk(std::span<uint8_t> bytes) const {
  if (!disk_->ReadAt(Position(), bytes)) throw FileFailure{FileError::CannotRead};
}

OutputFile::OutputFile(const std::filesystem::path& path)
    : disk_(std::in_place, path), buffer_(kBufferSize) {
  if (!disk_->IsOpen()) throw FileFailure{FileError::CannotOpen};
}

void OutputFile::Seek(uint64_t position) {
  // Noted before moving back, or Size() would forget the bytes past the new position.
  size_ = Size();
  position = std::min(position, size_);
  if (IsMemory()) {
    cursor_ = position;
  } else {
    Flush();
    buffer_start_ = position;
  }
}

void OutputFile::Write(std::span<const uint8_t> bytes) {
  while (!bytes.empty()) {
    if (cursor_ == buffer_.size()) MakeRoom();
    const size_t count = std::min(bytes.size(), buffer_.size() - cursor_);
    std::copy_n(bytes.begin(), count, &buffer_[cursor_]);
    cursor_ += count;
    bytes = bytes.subspan(count);
  }
}

void OutputFile::WriteText(std::string_view text) {
  Write({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

void OutputFile::Commit() {
  if (failed_) Fail();
  if (IsMemory()) return;
  Flush();
  if (!disk_->Commit()) Fail();
}

std::vector<uint8_t> OutputFile::TakeMemory() {
  // Doubling leaves room to spare, which goes here. Size() also counts what lies past the cursor
  // after a Seek.
  buffer_.resize(Size());
  buffer_.shrink_to_fit();
  size_ = cursor_ = 0;
  return std::exchange(buffer_, {});
}

void OutputFile::MakeRoom() {
  if (!IsMemory()) return Flush();
  try {
    // Grows to 128, 256, 512 and so on; the maximum gets an empty buffer started.
    buffer_.resize(std::max(2 * buffer_.size(), kFirstBlockSize));
  } catch (const std::bad_alloc&) {
    Fail();
  }
}

void OutputFile::Flush() {
  if (!disk_->WriteAt(buffer_start_, std::span(buffer_).first(cursor_))) Fail();
  // Reached only when the write succeeded, since Fail throws.
  buffer_start_ += std::exchange(cursor_, 0);
}

void OutputFile::Fail() {
  failed_ = true;
  throw FileFailure{FileError::CannotWrite};
}

}  // namespace qez
