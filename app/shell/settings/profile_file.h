#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_file.h"

namespace lumarok {

// A settings file whose failed writes are reported to the user. Its text is UTF-8.
class ProfileFile {
 public:
  // The file of that name, in any case, in the program's directory.
  explicit ProfileFile(std::string_view name);

  const platform::IniFile& File() const { return file_; }

  // Held to what 16 bits can say, so that junk overflows nobody's arithmetic.
  int ReadIniInt(std::string_view section, std::string_view key, int fallback) const;
  std::string ReadIniString(std::string_view section, std::string_view key,
                            std::string_view fallback = {}) const;

  bool WriteIniInt(std::string_view section, std::string_view key, int value) const;
  bool WriteIniString(std::string_view section, std::string_view key, std::string_view value) const;
  // These two write the file once, however many keys there are.
  bool WriteKeys(std::string_view section, const std::vector<platform::IniFile::Entry>& keys) const;
  bool ReplaceSection(std::string_view section,
                      const std::vector<platform::IniFile::Entry>& keys) const;
  bool DeleteKey(std::string_view section, std::string_view key) const;
  bool DeleteSection(std::string_view section) const;

 private:
  platform::IniFile file_;
};

}  // namespace lumarok
