#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/ini_file.h"

namespace lumarok {

inline constexpr std::string_view kMainSection = "Lumarok";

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

 private:
  platform::IniFile file_;
};

// LUMAROK.INI, and the values of its main section as read at start-up. Whoever changes one for
// good also writes its key.
class Settings : public ProfileFile {
 public:
  // The engine is open, and is given the two settings that are its own.
  Settings();

  int auto_save_minutes = 0;  // The key is AutoSaveSeconds.
  int auto_save_changes = 0;
  int base_octave = 0;
  bool rewind_at_end = true;
  bool win_auto_activate = false;
  bool win_eat_first_click = true;
  bool dos_view_keys = false;
  bool ask_sysx_auto_send = true;
  bool post_redraws = true;
  bool share_drivers = false;
  bool remember_windows = true;
  bool sound_on_sound = true;
  bool cache_patches = true;
  bool remote_control = false;
  std::string user_name;  // UTF-8.

  // How long an operation runs before its progress box appears. It has no key.
  std::chrono::milliseconds progress_delay{300};

  std::filesystem::path template_dir;
  std::filesystem::path rux_file_dir;
  // These follow the files that the user picks.
  std::filesystem::path work_dir;
  std::filesystem::path last_rux_dir;
  std::filesystem::path wave_file_dir;
  std::filesystem::path sysx_file_dir;
};

}  // namespace lumarok
