#pragma once

#include <optional>

#include "app/shell/dialogs/typed_value.h"

class QAbstractButton;
class QDialog;
class QEvent;
class QLineEdit;

// How the controls of typed values answer the keyboard and the mouse.
namespace lumarok {

// The key of StepTypedValue that a key press or a turn of the wheel stands for.
std::optional<char> StepKeyOf(const QEvent& event, FieldType type);
// True for the press of a character that the type does not take.
bool IsRefusedCharacter(const QEvent& event, FieldType type);

// Sizes a dialog's edit for its type. A typed one also gets its keys, its spinner, the time picks
// and the notes of the MIDI keyboard. `field` has to outlive it.
void InstallEditKeys(Shell& shell, QLineEdit& edit, const FieldDescriptor& field);
// '+' sets it and '-' clears it.
void InstallCheckKeys(QAbstractButton& check);
// A double click is OK.
void InstallRadioKeys(QAbstractButton& radio, QDialog& dialog);

}  // namespace lumarok
