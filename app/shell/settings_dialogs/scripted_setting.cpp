/*
 * Turns a ScriptedSetting into an entry of the command table. Its run function reads the present
 * values, then either shows the dialog and records what was accepted, or binds a script's
 * arguments and checks them; both ways end in the apply step. A cancelled dialog returns before
 * anything is recorded or applied.
 */
#include "app/shell/settings_dialogs/scripted_setting.h"

#include <qezseq.h>

#include "app/shell/commands/command_recorder.h"

namespace lumarok {
namespace {

bool IsWithinLimits(const FieldDescriptor& field) {
  switch (field.type) {
    case TY_CHECK:
      return true;
    case TY_RADIO:
      // The value counts buttons from 0, while min and max are control numbers: 900 and 902 allow
      // 0 to 2.
      return field.value >= 0 && field.value <= field.max - field.min;
    case TY_PITCH:
      return field.value >= 0 && field.value <= kMaxDataByte;
    default:
      return field.value >= field.min && field.value <= field.max;
  }
}

void BindWithinLimits(ScriptArguments& arguments, SettingFields& fields) {
  arguments.BindBuiltinArgs(fields);
  for (int index = 0; FieldDescriptor & field : fields) {
    if (!IsWithinLimits(field)) arguments.FailOutOfRange(index);
    // Any non-zero argument means checked, so 5 is stored as 1.
    if (field.type == TY_CHECK) field.value = field.value != 0;
    ++index;
  }
}

}  // namespace

void AddScriptedSetting(Shell& shell, ScriptedSetting setting) {
  const auto run = [&shell, setting](ScriptArguments& arguments) -> CommandResult {
    SettingFields fields = setting.read(shell.document);
    if (arguments.Interactive()) {
      if (!setting.ask(shell, fields)) return {};
      shell.recorder.RecordCommandArgs(fields, setting.name);
    } else {
      BindWithinLimits(arguments, fields);
    }
    setting.apply(shell, fields);
    return {};
  };
  shell.commands.Add(
      {.id = setting.id, .when = setting.when, .run = run, .checked = setting.checked});
}

}  // namespace lumarok
