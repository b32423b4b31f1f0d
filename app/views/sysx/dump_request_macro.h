#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace lumarok {

// What makes an instrument send its data, and the room that the reply needs.
struct DumpRequest {
  std::vector<uint8_t> bytes;
  uint16_t buffers = 0;  // For both, 0 keeps the engine's setting.
  uint16_t buffer_size = 0;
};

enum class MacroQuestion { Channel, Patch };
// Answers the byte to send, or nothing for Cancel.
using AskMacroValue = std::function<std::optional<uint8_t>(MacroQuestion)>;

struct ParsedMacro {
  enum class Outcome { Parsed, NotANumber, Cancelled };
  Outcome outcome = Outcome::Parsed;
  DumpRequest request;
};

// "F0 43 FC 20 FD F7 N4 S2048 ;comment". FD and FE stand for answers, and FC joins the next two
// values in one byte.
ParsedMacro ParseDumpRequestMacro(std::string_view text, const AskMacroValue& ask);

}  // namespace lumarok
