/*
 * Carries out what computer keys and MIDI keys are bound to. Computer keys come in through a hook
 * of the frame and MIDI keys through remote_notes_; both end in BindingExecute, which runs a
 * program, presses a dialog button or posts a command. While the binding dialog is open,
 * dialog_running_ keeps computer keys from acting and the remote control disarmed.
 */
#include "app/shell/bindings/key_bindings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include "app/shell/bindings/binding_dialog.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"

namespace lumarok {

KeyBindings::KeyBindings(Shell& shell)
    : shell_(shell),
      remote_notes_(shell.notes, [this](uint16_t key, uint32_t) { RemoteControlKey(key); }) {
  shell.commands.Add({CommandId::SettingsKeyBindings, When::Stopped, [this] { BindingDialog(); }});
  shell.frame.key_bindings = [this](const QKeyEvent& key) { return ExecuteKeyBinding(key); };
  shell.frame.on_activated = [this] { UpdateRemoteControl(); };
  UpdateRemoteControl();
}

// Both hooks capture this object, so they must be emptied before it goes.
KeyBindings::~KeyBindings() {
  shell_.frame.key_bindings = {};
  shell_.frame.on_activated = {};
}

KeyBindings::Outcome KeyBindings::BindingExecute(const Binding& binding) {
  const std::optional<int> id = FunctionId(binding.function);
  // The function comes first: a program name counts only when the binding has no function.
  if (!id && binding.program.empty()) return Outcome::NotBound;
  const bool done = !id                   ? RunProgram(binding.program)
                    : IsDialogButton(*id) ? PressDialogButton(*id)
                                          : PostCommand(*id);
  return done ? Outcome::CarriedOut : Outcome::Refused;
}

bool KeyBindings::RunProgram(const std::string& name) {
  // A bound program is refused whenever the command that runs programs is disabled, for instance
  // while a dialog is up.
  if (!shell_.commands.IsCommandEnabled(CommandId::RunRuxProgram)) return false;
  const HelpContext previous = shell_.help.SetHelpContext(HelpFor(CommandId::RunRuxProgram));
  shell_.hooks.run_rux_file(name);
  shell_.help.SetHelpContext(previous);
  return true;
}

bool KeyBindings::PressDialogButton(int id) {
  const QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog || dialog_running_) return false;
  auto* button = FindControl<QAbstractButton>(dialog, id);
  if (!button || !button->isEnabled()) return false;
  PostCall(button, [button] { button->click(); });
  return true;
}

bool KeyBindings::PostCommand(int id) {
  // DispatchCommand asks again when the posted command runs, as the state may have changed by
  // then.
  if (!shell_.commands.IsOfferedToUser(CommandId(id))) return false;
  shell_.commands.Post(CommandId(id));
  return true;
}

bool KeyBindings::ExecuteKeyBinding(const QKeyEvent& key) {
  const std::optional<int> index = ComputerKeyIndex(key.keyCombination());
  // In their own dialog the keys pick themselves from the list.
  if (!index || dialog_running_) return false;
  const Outcome outcome = BindingExecute(tables_.computer[*index]);
  if (outcome == Outcome::Refused) MessageBeep();
  // A refused key still counts as taken; only an unbound one is left to others.
  return outcome != Outcome::NotBound;
}

void KeyBindings::RemoteControlKey(int key) {
  // Running a binding may let further notes in before it returns. Such a note is turned away with
  // a beep, so bindings do not nest.
  if (remote_key_running_) return MessageBeep();
  const QScopedValueRollback running(remote_key_running_, true);
  if (BindingExecute(tables_.midi.at(key)) == Outcome::Refused) MessageBeep();
}

void KeyBindings::UpdateRemoteControl() {
  if (shell_.settings.remote_control && !dialog_running_) {
    SEQSETMIDIMACRO(remote_notes_.Id(), tables_.shift_key);
  } else {
    SEQSETMIDIMACRO(0, kNoShiftKey);
  }
}

void KeyBindings::BindingDialog() {
  Settings& settings = shell_.settings;
  std::optional<BindingChoice> choice;
  {
    // The flag must be set before the first update, which disarms the engine, and cleared by the
    // end of this block, so that the update after it can arm the engine again.
    const QScopedValueRollback running(dialog_running_, true);
    UpdateRemoteControl();
    choice = RunBindingDialog(shell_, {tables_, settings.remote_control});
  }
  if (choice) {
    tables_ = choice->tables;
    settings.remote_control = choice->remote_control;
  }
  UpdateRemoteControl();
  // Without save_changes the new choice holds only until the program ends; a cancelled dialog
  // leaves everything as it was.
  if (!choice || !choice->save_changes) return;
  settings.WriteIniInt(kMainSection, "RemoteControl", settings.remote_control);
  SaveKeyBindings(tables_);
}

}  // namespace lumarok
