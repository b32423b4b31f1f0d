#include "app/shell/document/payload_io.h"

#include "app/shell/text/little_endian.h"

namespace lumarok {
namespace {

constexpr char kMetaStatus = '\xFF';

// A length in a MIDI file has seven bits a byte; the high bit says that more follow.
constexpr int kBitsPerDigit = 7;
constexpr uint8_t kDigitMask = 0x7F;
constexpr uint8_t kMoreDigitsBit = 0x80;

// The engine has made sure that the file holds as much as a length claims.
std::optional<std::string> Read(HFILE file, uint32_t count) {
  std::string bytes(count, '\0');
  if (SEQIOREAD(file, bytes.data(), count) != count) return std::nullopt;
  return bytes;
}

bool Write(HFILE file, std::string_view bytes) {
  return bytes.empty() || SEQIOWRITE(file, bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace

std::optional<std::string> ReadNativePayload(HFILE file) {
  const std::optional<std::string> length = Read(file, sizeof(uint32_t));
  return length ? Read(file, FieldReader(*length).Take<uint32_t>()) : std::nullopt;
}

bool WriteNativePayload(HFILE file, std::string_view data) {
  std::string length;
  AppendField<uint32_t>(length, data.size());
  return Write(file, length) && Write(file, data);
}

std::optional<std::string> ReadTextMeta(HFILE file) {
  uint32_t length = 0;
  for (uint8_t digit = kMoreDigitsBit; digit & kMoreDigitsBit;) {
    if (SEQIOREAD(file, &digit, 1) != 1) return std::nullopt;
    length = length << kBitsPerDigit | (digit & kDigitMask);
  }
  return Read(file, length);
}

bool WriteTextMeta(HFILE file, std::string_view text) {
  std::string head = {kMetaStatus, kTextMetaType};
  // Two digits are enough: a text is held to kMaxTextMeta bytes.
  if (const size_t high = text.size() >> kBitsPerDigit) {
    AppendField<uint8_t>(head, high | kMoreDigitsBit);
  }
  AppendField<uint8_t>(head, text.size() & kDigitMask);
  return Write(file, head) && Write(file, text);
}

}  // namespace lumarok
