#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <qezseq.h>

// System-exclusive bytes as hexadecimal text.
namespace qez {

// "F0 41 F7 ", with CR LF after each full line. A line holds at least one byte.
std::string SysxText(std::span<const uint8_t> bytes, uint16_t bytes_per_line);
size_t SysxTextLength(size_t bytes, uint16_t bytes_per_line);

struct ParsedSysx {
  HexResult result = HexResult::Ok;
  std::vector<uint8_t> bytes;
  size_t error_offset = 0;  // Of the bad character.
};

// A byte is two digits, or one before white space or the end.
ParsedSysx ParseSysx(std::string_view text);

}  // namespace qez
