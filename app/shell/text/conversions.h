#pragma once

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

}  // namespace lumarok
