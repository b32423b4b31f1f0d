/*
 * Numbers the functions and the keys that can be bound, and reads and writes the bindings in
 * BINDINGS.INI. An entry pairs a key, such as M60 or K2, with a function's index or a program's
 * name. FunctionId and FunctionIndex turn an index into an id and back by walking kFunctions,
 * while ComputerKeyIndex and ComputerKeyName share one layout of the computer's keys. Loading
 * starts from empty tables, so a key that the file lacks stays unbound.
 */
#include "app/shell/bindings/binding.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "app/shell/commands/command_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/settings/profile_file.h"
#include "platform/text.h"

namespace lumarok {
namespace {

using Entries = std::vector<platform::IniFile::Entry>;

constexpr char kFileName[] = "BINDINGS.INI";
constexpr char kSection[] = "Bindings";
constexpr int kWrittenVersion = 100;
constexpr int kFirstUnreadableVersion = 200;
constexpr char kComputerKeyPrefix = 'K';
constexpr char kMidiKeyPrefix = 'M';

struct IdRange {
  template <typename Id>
  constexpr IdRange(Id first_id, Id last_id)
      : first(static_cast<int>(first_id)), last(static_cast<int>(last_id)) {}
  constexpr IdRange(auto id) : IdRange(id, id) {}

  int first;
  int last;
};

// No command, but it takes up an index.
constexpr int kMarkMenuId = 300;

using enum CommandId;

// The functions in the order of their indexes, from 1. Files hold the indexes, so a new function
// goes at the end.
constexpr IdRange kFunctions[] = {
    {FileNew, RecentFile4},
    {Play, AutoShuttle},
    {kMarkMenuId},
    {MarkFromValue, UnselectAll},
    {GotoTime, GotoSearchNext},
    {EditUndo, EditControlFill},
    {TrackName, TrackVelPlus},
    {TrackPort, TrackUnsolo},
    {ViewEventList, ViewControllers},
    {AutoActivate, DosPianoRoll},
    {TileInRows, ArrangeIcons},
    {SettingsClock, SettingsTimebase},
    {SettingsMidiThru, SettingsColors},
    {ViewTempo, ViewRux},
    {UpdatePatchCache},
    {EditVelocityScale},
    {SettingsMidiIn},
    {Panic},
    {Answer::Ok},
    {Answer::Yes, Answer::No},
    {Answer::Cancel},
};

constexpr int kLetterKeys = Qt::Key_Z - Qt::Key_A + 1;
enum FunctionKeyVariant { kPlain, kWithCtrl, kWithShift, kVariants };

// A program's name may begin with digits.
Binding BindingRead(std::string_view value) {
  // Only a value that is a number to its last character is an index: "12" is function 12, but
  // "12bar" is a program. An empty value, a number too large for an int, 0 and negative numbers
  // leave the key unbound.
  int index = kNoFunction;
  const char* end = value.data() + value.size();
  if (std::from_chars(value.data(), end, index).ptr != end) return {.program = std::string(value)};
  return {.function = index > 0 ? index : kNoFunction};
}

void ReadTable(const Entries& entries, char prefix, std::span<Binding> table) {
  for (size_t key = 0; key < table.size(); ++key) {
    const std::string name = prefix + std::to_string(key);
    // The first entry wins if a key is there twice.
    const auto entry = std::ranges::find_if(entries, [&](const auto& candidate) {
      return platform::EqualsIgnoringCase(candidate.key, name);
    });
    if (entry != entries.end()) table[key] = BindingRead(entry->value);
  }
}

void WriteTable(Entries& entries, char prefix, std::span<const Binding> table) {
  for (size_t key = 0; key < table.size(); ++key) {
    const Binding& binding = table[key];
    if (!binding.IsBound()) continue;
    entries.push_back({prefix + std::to_string(key),
                       binding.function > 0 ? std::to_string(binding.function) : binding.program});
  }
}

}  // namespace

std::optional<int> FunctionId(int index) {
  int first_index = 1;
  for (const IdRange& range : kFunctions) {
    // A range takes up as many indexes as it has ids. If the first held 10, index 12 would be the
    // second id of the next range. An id added to the enum between a range's ends would therefore
    // shift the later indexes, which files hold.
    const int end_index = first_index + range.last - range.first + 1;
    if (index >= first_index && index < end_index) return range.first + index - first_index;
    first_index = end_index;
  }
  return std::nullopt;
}

std::optional<int> FunctionIndex(int id) {
  // Ends at the first index past the table. The optional is tested and not its value, so an id of
  // 0 would not end the search.
  for (int index = 1; const std::optional<int> its_id = FunctionId(index); ++index) {
    if (its_id == id) return index;
  }
  return std::nullopt;
}

bool IsDialogButton(int id) {
  // Goes by the number alone, so the command ids have to be above Answer::No.
  return id <= static_cast<int>(Answer::No);
}

std::optional<int> ComputerKeyIndex(QKeyCombination keys) {
  const Qt::KeyboardModifiers held = keys.keyboardModifiers();
  if (held & Qt::AltModifier) return std::nullopt;
  const int key = keys.key();
  const bool ctrl = held & Qt::ControlModifier;
  // Shift makes no difference to a letter: Ctrl+C and Ctrl+Shift+C are both 2.
  if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A;
  if (key < Qt::Key_F1 || key > Qt::Key_F12) return std::nullopt;
  // Ctrl wins over Shift. Shift+F3 is 26 + 2 * 3 + 2 = 34, and the last key, Shift+F12, is 61,
  // which just fits kComputerKeyCount.
  const int variant = ctrl ? kWithCtrl : held & Qt::ShiftModifier ? kWithShift : kPlain;
  return kLetterKeys + (key - Qt::Key_F1) * kVariants + variant;
}

QString ComputerKeyName(int index) {
  if (index < kLetterKeys) return QString("Ctrl+") + QChar('A' + index);
  constexpr const char* kNames[kVariants] = {"F%1", "Ctrl+F%1", "Shift+F%1"};
  // Undoes ComputerKeyIndex: 34 leaves 8, whose variant is 8 % 3 = 2, Shift, and whose key is F(8
  // / 3 + 1), F3.
  index -= kLetterKeys;
  return QString(kNames[index % kVariants]).arg(index / kVariants + 1);
}

BindingTables LoadKeyBindings() {
  const ProfileFile file(kFileName);
  BindingTables tables;
  // A file without a version counts as unreadable, because the default is the limit itself.
  if (file.ReadIniInt(kSection, "Version", kFirstUnreadableVersion) >= kFirstUnreadableVersion) {
    return tables;
  }
  const int shift_key = file.ReadIniInt(kSection, "ShiftKey", 0);
  if (shift_key >= 0 && shift_key <= kControllerShiftKey + kMaxDataByte) {
    tables.shift_key = shift_key;
  }
  const Entries entries = file.File().ReadSection(kSection);
  ReadTable(entries, kMidiKeyPrefix, tables.midi);
  ReadTable(entries, kComputerKeyPrefix, tables.computer);
  return tables;
}

void SaveKeyBindings(const BindingTables& tables) {
  Entries entries = {{"Version", std::to_string(kWrittenVersion)},
                     {"ShiftKey", std::to_string(tables.shift_key)}};
  WriteTable(entries, kMidiKeyPrefix, tables.midi);
  WriteTable(entries, kComputerKeyPrefix, tables.computer);
  ProfileFile(kFileName).ReplaceSection(kSection, entries);
}

}  // namespace lumarok
