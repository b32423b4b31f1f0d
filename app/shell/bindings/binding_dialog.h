/*
 * Declares the control ids of the key binding dialog and the values that go in and come back. The
 * dialog saves nothing itself: save_changes only reports its check box, and the caller acts on it.
 */
#pragma once

#include <optional>

#include "app/shell/bindings/binding.h"
#include "app/shell/shell.h"

namespace lumarok {

enum BindingControl : int {
  kKeyList = 105,
  kFunctionList = 107,
  kUnbindButton = 288,
  kShiftControllerCombo = 701,
  kSaveBindingsCheck = 714,
  kBindButton = 716,
  kFunctionStatusText,
  kComputerKeysRadio = 901,
  kMidiKeysRadio,
  // The controller's radio has to come right after this one, since the grid row is the id less
  // kShiftKeyRadio: 903 gives 0 and 904 gives 1.
  kShiftKeyRadio,
  kShiftControllerRadio,
  kShiftKeyField = 4118,
  kRemoteControlCheck = 5136,
  kZapAllButton = 5776,
  kNoFunctionList,
};

struct BindingChoice {
  BindingTables tables;
  bool remote_control = false;
  bool save_changes = true;
};

// "Key Bindings". Answers nothing for Cancel.
std::optional<BindingChoice> RunBindingDialog(Shell& shell, BindingChoice choice);

}  // namespace lumarok
