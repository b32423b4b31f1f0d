#pragma once

#include <filesystem>

#include "app/shell/shell.h"

// The four songs at the end of the File menu. The settings file is their only store.
namespace lumarok {

// Moves or adds the path to the top.
void AddRecentFile(const Settings& settings, const std::filesystem::path& path);
void AddRecentFileCommands(Shell& shell);

}  // namespace lumarok
