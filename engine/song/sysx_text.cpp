/*
 * Writes system-exclusive bytes as hexadecimal text and reads such text back. The writer reserves
 * exactly the size that SysxTextLength works out, so a change to the layout has to be made in
 * both. The parser ignores how the text is divided into lines.
 */
#include "engine/song/sysx_text.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include <fmt/format.h>

namespace qez {
namespace {

constexpr size_t kDigitsPerByte = 2;
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kWhiteSpace = " \t\r\n";

size_t LineSize(uint16_t bytes_per_line) {
  // Both callers divide by this, so 0 must become 1.
  return std::max<size_t>(bytes_per_line, 1);
}

bool IsWhiteSpace(char character) {
  return kWhiteSpace.find(character) != std::string_view::npos;
}

}  // namespace

std::string SysxText(std::span<const uint8_t> bytes, uint16_t bytes_per_line) {
  std::string text;
  text.reserve(SysxTextLength(bytes.size(), bytes_per_line));
  for (size_t i = 0; i < bytes.size(); ++i) {
    fmt::format_to(std::back_inserter(text), "{:02X} ", bytes[i]);
    if ((i + 1) % LineSize(bytes_per_line) == 0) text += kLineBreak;
  }
  return text;
}

size_t SysxTextLength(size_t bytes, uint16_t bytes_per_line) {
  // Five bytes at two per line take 5 * 3 + 2 * 2 = 19 characters; the unfinished last line gets
  // no line break.
  return bytes * (kDigitsPerByte + 1) + bytes / LineSize(bytes_per_line) * kLineBreak.size();
}

ParsedSysx ParseSysx(std::string_view text) {
  std::vector<uint8_t> bytes;
  for (size_t offset = 0; offset < text.size();) {
    if (IsWhiteSpace(text[offset])) {
      ++offset;
      continue;
    }
    // A lone digit needs no check of what follows it: the next round refuses a bad character.
    const std::string_view digits = text.substr(offset, kDigitsPerByte);
    uint8_t byte = 0;
    // Two hexadecimal digits always fit a byte, so this fails only when the first character is no
    // digit. "4G" yields 4, and the next round reports offset 1.
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
    if (read.ec != std::errc()) return {.result = HexResult::BadCharacter, .error_offset = offset};
    bytes.push_back(byte);
    offset = read.ptr - text.data();
  }
  // The empty test guards front() here and back() below. Only the first and last byte are checked,
  // not those between.
  if (bytes.empty() || bytes.front() != kSysxStart) return {.result = HexResult::NoSysxStart};
  if (bytes.back() != kSysxEnd) return {.result = HexResult::NoSysxEnd};
  return {.bytes = std::move(bytes)};
}

}  // namespace qez
