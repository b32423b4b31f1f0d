/*
 * Turns a macro's text into the bytes to send and the buffer settings. The text is cut at the
 * first semicolon, and its blank-separated items go one by one through a MacroReader, which counts
 * the values that the last byte still lacks. Reading stops at the first item that fails or is
 * cancelled.
 */
#include "app/views/sysx/dump_request_macro.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <string>

namespace lumarok {
namespace {

using Outcome = ParsedMacro::Outcome;

enum SpecialByte : uint8_t { kJoinNextTwo = 0xFC, kAskChannel, kAskPatch };
constexpr int kDecimal = 10;
constexpr int kHexadecimal = 16;

template <typename Number>
bool ReadNumber(std::string_view text, int base, Number& number) {
  // The whole text must be a number that fits: "100" in hexadecimal overflows a byte and is
  // refused, as is the empty rest of a lone "N".
  const char* const end = text.data() + text.size();
  const auto read = std::from_chars(text.data(), end, number, base);
  return read.ec == std::errc() && read.ptr == end;
}

class MacroReader {
 public:
  explicit MacroReader(const AskMacroValue& ask) : ask_(ask) {}

  Outcome ReadItem(std::string_view item) {
    const int letter = std::toupper(static_cast<unsigned char>(item.front()));
    // Neither letter is a hexadecimal digit, so no byte can be mistaken for a setting.
    if (letter == 'N' || letter == 'S') {
      uint16_t& setting = letter == 'N' ? request_.buffers : request_.buffer_size;
      return ReadNumber(item.substr(1), kDecimal, setting) ? Outcome::Parsed : Outcome::NotANumber;
    }
    uint8_t byte = 0;
    return ReadNumber(item, kHexadecimal, byte) ? ReadByte(byte) : Outcome::NotANumber;
  }

  ParsedMacro Finish() const {
    // An FC without its two values leaves some due, and the macro is refused.
    return values_due_ > 0 ? ParsedMacro{Outcome::NotANumber} : ParsedMacro{.request = request_};
  }

 private:
  // For "FC 20 FD" with the answer 2, FC opens a byte and leaves two values due, 20 makes it 0x20,
  // and the answer is joined by OR to 0x22.
  Outcome ReadByte(uint8_t byte) {
    if (values_due_ == 0) {
      request_.bytes.push_back(0);
      values_due_ = 1;
    }
    if (byte == kJoinNextTwo) {
      ++values_due_;
      return Outcome::Parsed;
    }
    std::optional<uint8_t> value = byte;
    if (byte == kAskChannel) value = ask_(MacroQuestion::Channel);
    if (byte == kAskPatch) value = ask_(MacroQuestion::Patch);
    if (!value) return Outcome::Cancelled;
    request_.bytes.back() |= *value;
    --values_due_;
    return Outcome::Parsed;
  }

  const AskMacroValue& ask_;
  DumpRequest request_;
  int values_due_ = 0;  // Until the last byte is complete.
};

}  // namespace

ParsedMacro ParseDumpRequestMacro(std::string_view text, const AskMacroValue& ask) {
  MacroReader reader(ask);
  std::istringstream items{std::string(text.substr(0, text.find(';')))};
  for (std::string item; items >> item;) {
    const Outcome outcome = reader.ReadItem(item);
    if (outcome != Outcome::Parsed) return {outcome};
  }
  return reader.Finish();
}

}  // namespace lumarok
