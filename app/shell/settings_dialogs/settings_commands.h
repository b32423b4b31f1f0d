#pragma once

#include "app/shell/shell.h"

// The rows of the Settings menu that set up the song, and the editor of the settings files.
namespace lumarok {

void AddSettingsCommands(Shell& shell);

}  // namespace lumarok
