/*
 * Loads the main section into the fields once, at construction, then hands the engine its two
 * parameters and settles the starting directories. Later edits to the file do not reach these
 * fields.
 */
#include "app/shell/settings/settings.h"

#include <algorithm>
#include <cstdint>

#include <qezseq.h>

#include "platform/paths.h"

namespace lumarok {
namespace {

constexpr int kMinBaseOctave = -8;
constexpr int kMaxBaseOctave = 89;
constexpr char kSystemSounds[] = "/usr/share/sounds";

std::filesystem::path ReadDirectory(const ProfileFile& file, std::string_view key,
                                    std::string_view fallback = {}) {
  const std::filesystem::path directory = file.ReadIniString(kMainSection, key, fallback);
  // An empty value, or a missing key without a fallback, means the program's directory.
  return directory.empty() ? platform::ProgramDirectory() : directory;
}

}  // namespace

Settings::Settings() : ProfileFile("LUMAROK.INI") {
  // The field's present value is the fallback, so the initialisers in the header are the defaults.
  // For a bool, any number but 0 is true.
  const auto read = [this](std::string_view key, auto& value) {
    value = ReadIniInt(kMainSection, key, value);
  };
  read("AutoSaveSeconds", auto_save_minutes);
  read("AutoSaveChanges", auto_save_changes);
  read("BaseOctave", base_octave);
  base_octave = std::clamp(base_octave, kMinBaseOctave, kMaxBaseOctave);
  read("RewindAtEnd", rewind_at_end);
  read("WinAutoActivate", win_auto_activate);
  read("WinEat1stClick", win_eat_first_click);
  read("DosViewKeys", dos_view_keys);
  read("AskSysxAutoSend", ask_sysx_auto_send);
  read("PostRedraws", post_redraws);
  read("ShareDrivers", share_drivers);
  read("RememberWindows", remember_windows);
  read("SoundOnSound", sound_on_sound);
  read("CachePatches", cache_patches);
  read("RemoteControl", remote_control);
  user_name = ReadIniString(kMainSection, "UserName");

  SEQSETSEQPARAM(0, SequenceParam::MetroBeep, ReadIniInt(kMainSection, "MetroBeep", 1));
  // The key is one more than the parameter: a key of 3 gives 2, and 0 or a missing key gives -1.
  SEQSETSEQPARAM(0, SequenceParam::LocalOnPort, ReadIniInt(kMainSection, "LocalOnPort", 0) - 1);

  work_dir = template_dir = ReadDirectory(*this, "WorkFileDir");
  last_rux_dir = rux_file_dir = ReadDirectory(*this, "RUXFileDir");
  std::error_code ignored;
  // With an error code, a failed check answers false instead of throwing.
  const bool has_system_sounds = std::filesystem::is_directory(kSystemSounds, ignored);
  wave_file_dir = ReadDirectory(*this, "WaveFileDir", has_system_sounds ? kSystemSounds : "");
  sysx_file_dir = ReadDirectory(*this, "SysxFileDir");
}

}  // namespace lumarok
