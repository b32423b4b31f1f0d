/*
 * Registers the settings commands group by group, handing each group's own function the same
 * shell; nothing is kept here.
 */
#include "app/shell/settings_dialogs/settings_commands.h"

#include "app/shell/settings_dialogs/ini_files_dialog.h"
#include "app/shell/settings_dialogs/output_settings.h"
#include "app/shell/settings_dialogs/recording_settings.h"
#include "app/shell/settings_dialogs/time_settings.h"

namespace lumarok {

void AddSettingsCommands(Shell& shell) {
  AddTimeSettings(shell);
  AddOutputSettings(shell);
  AddRecordingSettings(shell);
  AddIniFilesCommand(shell);
}

}  // namespace lumarok
