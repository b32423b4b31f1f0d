#pragma once

#include "app/shell/bindings/binding.h"
#include "app/shell/engine/note_inbox.h"
#include "app/shell/shell.h"

class QKeyEvent;

namespace lumarok {

// Runs what the user has put on the computer's keys and, as a remote control, on the keys of a MIDI
// keyboard. It adds the row of its Settings command.
class KeyBindings {
 public:
  explicit KeyBindings(Shell& shell);
  ~KeyBindings();

 private:
  enum class Outcome { NotBound, Refused, CarriedOut };

  Outcome BindingExecute(const Binding& binding);
  bool RunProgram(const std::string& name);
  bool PressDialogButton(int id);
  bool PostCommand(int id);

  // True when the key is taken.
  bool ExecuteKeyBinding(const QKeyEvent& key);
  void RemoteControlKey(int key);
  // Arms the engine or disarms it, as the setting says.
  void UpdateRemoteControl();
  void BindingDialog();

  Shell& shell_;
  BindingTables tables_ = LoadKeyBindings();
  NoteInbox::Receiver remote_notes_;
  bool dialog_running_ = false;
  bool remote_key_running_ = false;
};

}  // namespace lumarok
