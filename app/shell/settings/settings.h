#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/shell/settings/profile_file.h"

namespace lumarok {

inline constexpr std::string_view kMainSection = "Lumarok";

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
