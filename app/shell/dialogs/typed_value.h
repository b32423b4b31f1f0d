#pragma once

#include <cstdint>
#include <string>

#include <QString>

#include "app/shell/shell.h"

namespace lumarok {

enum FieldType : uint16_t {
  TY_STRING,  // max: the size of the text with a terminator.
  TY_INT,
  TY_MBT,    // Ticks. min and max: the small and the large step; 0 is a tick and a beat.
  TY_SMPTE,  // Ticks.
  TY_PITCH,  // min: the key signature that names the note.
  TY_SEMITONES,
  TY_INT100,
  TY_HEX,
  TY_UNSIGNED,
  TY_HUNDREDTHS,
  TY_CHECK,
  TY_RADIO,  // The index in the group. min and max: its first and last control.
  TY_RATIO = 20,
  TY_DURATION,
  TY_RELTIME,
  TY_TIME,       // TY_SMPTE or TY_MBT, as the user shows times.
  TY_NONE = 99,  // The dialog's own code looks after the value.
};

constexpr bool HasScriptForm(FieldType type) {
  return type != TY_HUNDREDTHS && type != TY_RATIO && type != TY_NONE;
}

// One field of a dialog, one argument of a script's command, or the value of an in-place edit.
struct FieldDescriptor {
  int control = 0;
  FieldType type = TY_NONE;
  int64_t value = 0;
  int min = 0;
  int max = 0;
  std::string text;         // The value of a TY_STRING, as song text.
  bool any_octave = false;  // A TY_PITCH may also be "D?", which is 128 + the pitch class.
};

// The types that hold a position in the song.
constexpr bool IsTimeType(FieldType type) {
  return type == TY_MBT || type == TY_SMPTE || type == TY_TIME;
}
constexpr bool HasTextForm(FieldType type) {
  return (type >= TY_STRING && type <= TY_HUNDREDTHS) || (type >= TY_RATIO && type <= TY_TIME);
}
// The types that a dialog shows in an edit. The two others with a text are for in-place edits.
constexpr bool IsDialogEditType(FieldType type) {
  return HasTextForm(type) && type != TY_INT100 && type != TY_HEX;
}
// What TY_TIME stands for at the moment; any other type is itself.
FieldType ResolveType(const Shell& shell, FieldType type);

// Empty for a type without a text form.
QString FormatTypedValue(const Shell& shell, const FieldDescriptor& field);
// Stores what `text` says; false, with the field untouched, when it is no value of the field.
bool ParseTypedValue(const Shell& shell, const QString& text, FieldDescriptor& field);
// `key` is one of + - [ ] ( ) { }. False for any other and for text.
bool StepTypedValue(const Shell& shell, char key, FieldDescriptor& field);
bool IsTypedValueChar(QChar character, FieldType type);

}  // namespace lumarok
