/*
 * Writes MIDI bytes as two-digit hex words and reads such words back.
 */
#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

// Between bytes and texts like "90 3C 64".
namespace test {

using MidiBytes = std::vector<uint8_t>;

inline std::string ToHex(std::span<const uint8_t> bytes) {
  return fmt::format("{:02X}", fmt::join(bytes, " "));
}

inline MidiBytes FromHex(std::string_view hex) {
  std::istringstream words{std::string(hex)};
  MidiBytes bytes;
  // Stops at the first text that is not hex, and keeps the low eight bits of a larger number.
  for (int byte; words >> std::hex >> byte;) bytes.push_back(static_cast<uint8_t>(byte));
  return bytes;
}

}  // namespace test
