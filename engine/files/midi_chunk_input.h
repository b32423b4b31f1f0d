#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/midi_file_format.h"
#include "engine/files/song_io.h"

namespace qez::smf {

// The next so many bytes of a MIDI file: the file itself, a chunk, or the data of one event.
// Whatever would read past their end throws CannotRead, so no length in the file is ever trusted.
class ChunkInput {
 public:
  explicit ChunkInput(InputFile& file) : ChunkInput(file, file.Remaining()) {}

  uint64_t Remaining() const { return remaining_; }

  // Hands the next `length` bytes over. They are to be read or skipped before any further ones.
  ChunkInput Split(uint64_t length) {
    Consume(length);
    return {file_, length};
  }

  uint8_t ReadByte() {
    Consume(1);
    return file_.ReadByte();
  }

  uint32_t ReadNumber(int bytes) {
    uint32_t number = 0;
    while (bytes-- > 0) number = number << 8 | ReadByte();
    return number;
  }

  // Takes any number of digits, and saturates.
  uint32_t ReadVariableLength() {
    uint64_t number = 0;
    uint8_t digit;
    do {
      digit = ReadByte();
      number = std::min<uint64_t>(number << kBitsPerDigit | (digit & kDigitMask), UINT32_MAX);
    } while (digit & kMoreDigitsBit);
    return static_cast<uint32_t>(number);
  }

  // The data of a meta or system-exclusive event, which follows its own length.
  ChunkInput SplitEventData() { return Split(ReadVariableLength()); }

  std::vector<uint8_t> ReadRest() { return file_.ReadBytes(std::exchange(remaining_, 0)); }
  std::string ReadRestAsText() { return file_.ReadText(std::exchange(remaining_, 0)); }
  void SkipRest() { file_.Skip(std::exchange(remaining_, 0)); }

 private:
  ChunkInput(InputFile& file, uint64_t length) : file_(file), remaining_(length) {}

  void Consume(uint64_t count) {
    if (count > remaining_) throw FileFailure{FileError::CannotRead};
    remaining_ -= count;
  }

  InputFile& file_;
  uint64_t remaining_;
};

}  // namespace qez::smf
