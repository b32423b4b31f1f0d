#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "engine/devices/input_port.h"
#include "engine/devices/short_message.h"
#include "engine/realtime/time_code.h"

namespace qez {

// The master says that its time code has ended.
struct TimeCodeEnd {};

// A TimeCode comes from a full-frame message. Most bytes complete nothing.
using ParsedInput = std::variant<std::monostate, ShortMessage, TimeCode, TimeCodeEnd>;

// A message and the moment its first byte arrived.
struct TimedInput {
  ParsedInput input;
  platform::TimePoint arrived;
};

// Puts the bytes of one input port together. Whatever is malformed or of no use is absorbed.
class InputParser {
 public:
  TimedInput Parse(InputByte byte);

 private:
  ParsedInput ParseSysx();
  TimedInput Complete(ParsedInput input);

  uint8_t status_ = 0;  // The running status; 0 while data bytes are passed over.
  std::array<uint8_t, 8> data_ = {};
  size_t count_ = 0;
  // Of the message under way, which may have come in pieces.
  std::optional<platform::TimePoint> began_;
};

}  // namespace qez
