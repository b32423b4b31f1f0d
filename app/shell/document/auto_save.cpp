/*
 * Saves a copy of a changed song once enough minutes or enough changes have gone by. Check does
 * the work and has to be called repeatedly with the current time, since nothing here starts a
 * timer. Its two tests keep separate starting points and read the intervals that RunDialog sets,
 * where 0 switches a test off.
 */
#include "app/shell/document/auto_save.h"

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/settings/settings.h"
#include "platform/paths.h"

namespace lumarok {

AutoSave::AutoSave(Shell& shell) : shell_(shell) {
  const Settings& settings = shell.settings;
  const auto is_on = [&settings] {
    return settings.auto_save_minutes > 0 || settings.auto_save_changes > 0;
  };
  // The command keeps a pointer to this object, which must therefore live as long as the command
  // can be run.
  shell.commands.Add({.id = CommandId::SettingsAutoSave,
                      .when = When::Stopped,
                      .run = [this] { RunDialog(); },
                      .checked = is_on});
}

void AutoSave::Check(Clock::time_point now) {
  // Both tests run before the decision because each moves its own starting point; joined by || the
  // second would be skipped when the first is due. The points move even if the song has no changes
  // to save.
  const bool by_time = MinutesHavePassed(now);
  const bool by_changes = ChangesHaveAddedUp();
  if (!(by_time || by_changes) || !shell_.document.ChangeCount()) return;
  shell_.status.MsgLine("Auto-save in progress...");
  shell_.files.SaveCopy(platform::FindInAnyCase(platform::ProgramDirectory(), "AUTOSAVE.WRK"));
  shell_.status.MsgLine();
}

bool AutoSave::MinutesHavePassed(Clock::time_point now) {
  const std::chrono::minutes interval(shell_.settings.auto_save_minutes);
  if (interval.count() <= 0 || now - last_auto_save_time_ < interval) return false;
  last_auto_save_time_ = now;
  return true;
}

bool AutoSave::ChangesHaveAddedUp() {
  const int interval = shell_.settings.auto_save_changes;
  const uint32_t count = shell_.document.ChangeCount();
  // It is negative after a save or another song, when counting has begun again.
  const int64_t changes = int64_t{count} - last_auto_save_change_;
  // With an interval of 10 and a last point of 40, a count of 50 is due. A count of 3 gives -37,
  // which is due too and makes 3 the new point.
  if (interval <= 0 || (changes >= 0 && changes < interval)) return false;
  last_auto_save_change_ = count;
  return true;
}

void AutoSave::RunDialog() {
  Settings& settings = shell_.settings;
  FieldDescriptor fields[] = {
      {kAutoSaveMinutesField, TY_INT, settings.auto_save_minutes, 0, INT16_MAX},
      {kAutoSaveChangesField, TY_INT, settings.auto_save_changes, 0, INT16_MAX}};
  ParamDialog dialog(shell_, "AUTOSAVE", "Auto Save", fields);
  Form group = dialog.Body().Group("Save After Every");
  group.Edit("&Minutes:", kAutoSaveMinutesField);
  group.Edit("&Changes:", kAutoSaveChangesField);
  if (!dialog.RunParamDialog()) return;

  const auto& [minutes, changes] = fields;
  settings.auto_save_minutes = minutes.value;
  settings.auto_save_changes = changes.value;
  // The first key's name says seconds, but the number stored is in minutes.
  settings.WriteKeys(kMainSection, {{"AutoSaveSeconds", std::to_string(minutes.value)},
                                    {"AutoSaveChanges", std::to_string(changes.value)}});
}

}  // namespace lumarok
