#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <QString>

#include "platform/text.h"

// In the program a std::string is song text, which is Windows-1252, unless a comment says
// otherwise.
namespace lumarok {

inline QString FromSongText(std::string_view text) {
  return QString::fromStdString(platform::AnsiToUtf8(text));
}
inline std::string ToSongText(const QString& text) {
  return platform::Utf8ToAnsi(text.toStdString());
}

inline QString FromPath(const std::filesystem::path& path) {
  return QString::fromStdString(path.native());
}
inline std::filesystem::path ToPath(const QString& text) {
  return text.toStdString();
}
inline std::filesystem::path PathFromScript(std::string_view text) {
  return platform::AnsiToUtf8(text);
}

// The number that `text` begins with, after blanks and a sign; 0 when there is none. It stops at
// the limits of 32 bits, so that it can be scaled and still be checked against a range.
inline int64_t LeadingNumber(std::string_view text, int base = 10) {
  return std::clamp<int64_t>(std::strtoll(std::string(text).c_str(), nullptr, base), INT32_MIN,
                             INT32_MAX);
}

}  // namespace lumarok
