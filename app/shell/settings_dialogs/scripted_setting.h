#pragma once

#include <functional>
#include <span>
#include <vector>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/typed_value.h"

namespace lumarok {

using SettingFields = std::vector<FieldDescriptor>;

// A command of the Settings menu whose values come from its dialog, and are then recorded, or from
// a script, which is held to the same limits.
struct ScriptedSetting {
  CommandId id;
  const char* name;  // In scripts.
  When when = When::Stopped;
  // The present values, as a script gives them.
  std::function<SettingFields(const Document&)> read;
  // Shows the dialog; true for OK.
  std::function<bool(Shell&, SettingFields&)> ask;
  std::function<void(Shell&, const SettingFields&)> apply;
  std::function<bool()> checked = {};  // For a menu item with a check mark.
};

void AddScriptedSetting(Shell& shell, ScriptedSetting setting);

}  // namespace lumarok
