#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <qezseq.h>

// How the data of the program's events stands in the song file that the engine has open.
namespace lumarok {

// In a native song: a 32-bit length and the bytes.
std::optional<std::string> ReadNativePayload(HFILE file);
bool WriteNativePayload(HFILE file, std::string_view data);

// In a MIDI file: a text meta event, of which the engine has read all before the length.
inline constexpr uint8_t kTextMetaType = 0x01;
inline constexpr size_t kMaxTextMeta = 254;
std::optional<std::string> ReadTextMeta(HFILE file);
bool WriteTextMeta(HFILE file, std::string_view text);

}  // namespace lumarok
