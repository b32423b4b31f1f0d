#pragma once

#include "app/shell/commands/command_table.h"

// The editing commands that only scripts have. Without a menu item they have no row in the
// command table.
namespace lumarok {

class Editor;

CommandResult TrackSelect(Editor& editor, ScriptArguments& arguments);
CommandResult ResetFilter(Editor& editor, ScriptArguments& arguments);
CommandResult SetFilterKind(Editor& editor, ScriptArguments& arguments);
CommandResult SetFilterRange(Editor& editor, ScriptArguments& arguments);

}  // namespace lumarok
