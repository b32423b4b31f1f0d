/*
 * Opens QEZSEQ.INI in the program's directory, matching its file name in any letter case.
 */
#pragma once

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace qez {

inline constexpr char kOptionsSection[] = "Options";

inline platform::IniFile SettingsFile() {
  return platform::IniFile(platform::FindInAnyCase(platform::ProgramDirectory(), "QEZSEQ.INI"));
}

}  // namespace qez
