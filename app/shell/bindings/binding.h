#pragma once

#include <array>
#include <optional>
#include <string>

#include <QKeyCombination>
#include <QString>

#include <qezseq.h>

// What can be put on a key, which keys can have it, and BINDINGS.INI.
namespace lumarok {

inline constexpr int kNoFunction = -1;

// A function by its index, or a RUX program, or neither.
struct Binding {
  bool IsBound() const { return function > 0 || !program.empty(); }
  bool operator==(const Binding&) const = default;

  int function = kNoFunction;
  std::string program;  // Its file's name, in UTF-8.
};

// A function's id is that of a command or of a dialog's button. Both answer nothing for what is no
// function.
std::optional<int> FunctionId(int index);
std::optional<int> FunctionIndex(int id);
bool IsDialogButton(int id);

// Ctrl+A to Ctrl+Z, and then F1 to F12, each plain, with Ctrl and with Shift.
inline constexpr int kComputerKeyCount = 62;
inline constexpr int kMidiKeyCount = kMaxDataByte + 1;

std::optional<int> ComputerKeyIndex(QKeyCombination keys);
QString ComputerKeyName(int index);

struct BindingTables {
  std::array<Binding, kComputerKeyCount> computer;
  std::array<Binding, kMidiKeyCount> midi;
  // What is held to make the MIDI keys a remote control: a key, or kControllerShiftKey plus a
  // controller.
  int shift_key = 0;
};

BindingTables LoadKeyBindings();
void SaveKeyBindings(const BindingTables& tables);

}  // namespace lumarok
