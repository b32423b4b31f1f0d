#pragma once

#include <string>
#include <string_view>

namespace platform {

// Comparison that takes A-Z for a-z, whatever the locale.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Without the blanks, tabs and line breaks at either end.
std::string_view Trimmed(std::string_view text);

// Between Windows-1252 and code page 437, byte for byte. A character that the other side lacks
// becomes the nearest one it has.
std::string AnsiToOem(std::string_view text);
std::string OemToAnsi(std::string_view text);

// Between Windows-1252 and UTF-8. A character that Windows-1252 lacks becomes '?'.
std::string AnsiToUtf8(std::string_view text);
std::string Utf8ToAnsi(std::string_view text);

}  // namespace platform
