/*
 * Builds the table of script words that act on the program around the language. Menu words are
 * refused in an event body and otherwise go through the shell's command table, while the script
 * commands call their handler directly. Both wrap the Call in a CallArguments, so that a handler
 * reads its arguments through the ScriptArguments interface, and both turn the optional result
 * into a ScriptValue.
 */
#include "app/edit/editor.h"
#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/event_body.h"
#include "app/edit/rux/program_words.h"
#include "app/edit/script_commands.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/help/help.h"

namespace lumarok::rux {
namespace {

struct MenuCommand {
  std::string_view name;
  CommandId id;
  // A fixed count is checked when the list is parsed, before any argument is evaluated. With
  // kAnyCount the handler has to judge the count itself.
  int argument_count = kAnyCount;
};

constexpr MenuCommand kMenuCommands[] = {
    {"FileNew", CommandId::FileNew},
    {"FileOpen", CommandId::FileOpen},
    {"FileSave", CommandId::FileSave, 0},
    {"FileSaveAs", CommandId::FileSaveAs},
    {"FileMerge", CommandId::FileMerge},
    {"FileExtract", CommandId::FileExtract},
    {"EditCopy", CommandId::EditCopy},
    {"EditCut", CommandId::EditCut},
    {"EditPaste", CommandId::EditPaste},
    {"EditPasteToTrack", CommandId::EditPasteToTrack},
    {"EditQuantize", CommandId::EditQuantize},
    {"EditInterpolate", CommandId::EditInterpolate},
    {"EditLength", CommandId::EditLength},
    {"EditSlide", CommandId::EditSlide},
    {"EditRetrograde", CommandId::EditRetrograde},
    {"EditTranspose", CommandId::EditTranspose},
    {"EditFitToTime", CommandId::EditFitToTime},
    {"EditFitImprov", CommandId::EditFitImprov},
    {"EditControlFill", CommandId::EditControlFill},
    {"EditVelocityScale", CommandId::EditVelocityScale},
    {"GotoSearch", CommandId::GotoSearch, 0},
    {"GotoSearchNext", CommandId::GotoSearchNext, 0},
    {"Play", CommandId::Play, 0},
    {"Record", CommandId::Record, 0},
    {"Rewind", CommandId::Rewind, 0},
    {"TrackName", CommandId::TrackName},
    {"TrackActive", CommandId::TrackActive},
    {"TrackLoop", CommandId::TrackLoop},
    {"TrackTime+", CommandId::TrackTimePlus},
    {"TrackKey+", CommandId::TrackKeyPlus},
    {"TrackVel+", CommandId::TrackVelPlus},
    {"TrackPort", CommandId::TrackPort},
    {"TrackChannel", CommandId::TrackChannel},
    {"TrackPatch", CommandId::TrackPatch},
    {"TrackVolume", CommandId::TrackVolume},
    {"TrackPan", CommandId::TrackPan},
    {"TrackClone", CommandId::TrackClone},
    {"SettingsMetronome", CommandId::SettingsMetronome},
    {"SettingsMidiThru", CommandId::SettingsMidiThru},
    {"SettingsMidiOut", CommandId::SettingsMidiOut},
};

// These are allowed in a body too.
struct ScriptCommand {
  std::string_view name;
  // Called without the command table, so the enabled check and the help context of RunMenuCommand
  // do not apply.
  CommandResult (*run)(Editor&, ScriptArguments&);
  int argument_count;
};

constexpr ScriptCommand kScriptCommands[] = {
    {"TrackSelect", TrackSelect, kAnyCount},
    {"ResetFilter", ResetFilter, 2},
    {"SetFilterKind", SetFilterKind, 3},
    {"SetFilterRange", SetFilterRange, 5},
};

// A call, as the handler of a command wants to see it.
class CallArguments final : public ScriptArguments {
 public:
  explicit CallArguments(Call& call) : call_(call) {}

  int Count() const override { return call_.Count(); }
  int EvalIntArg(int index, int min, int max) override { return call_.EvalIntArg(index, min, max); }
  uint16_t EvalWordArg(int index, uint16_t min, uint16_t max) override {
    return call_.EvalWordArg(index, min, max);
  }
  int32_t EvalLongArg(int index, int32_t min, int32_t max) override {
    return call_.EvalLongArg(index, min, max);
  }
  uint32_t EvalDwordArg(int index, uint32_t min, uint32_t max) override {
    return call_.EvalDwordArg(index, min, max);
  }
  std::string EvalStringArg(int index) override { return call_.EvalStringArg(index); }

  void BindBuiltinArgs(std::span<FieldDescriptor> fields) override {
    // Checked before the first Bind, so a wrong count raises the error with no argument evaluated
    // and no field changed.
    if (std::ssize(fields) != Count()) ErrNumArgsRUX();
    for (int index = 0; index < Count(); ++index) Bind(index, fields[index]);
  }

  [[noreturn]] void ErrNumArgsRUX() override { call_.ErrNumArgsRUX(); }
  [[noreturn]] void FailOutOfRange(int index) override { call_.FailOutOfRange(index); }

 private:
  // The type of the field picks the conversion and with it the range: a time is read as a dword
  // from 0 up, a relative time as a long that may be negative, and whatever no branch names as an
  // int from -32767 to 32767.
  void Bind(int index, FieldDescriptor& field) {
    if (!HasScriptForm(field.type)) ErrNumArgsRUX();
    if (field.type == TY_STRING) {
      field.text = call_.EvalStringArg(index);
    } else if (IsTimeType(field.type)) {
      field.value = call_.EvalDwordArg(index);
    } else if (field.type == TY_RELTIME) {
      field.value = call_.EvalLongArg(index);
    } else if (field.type == TY_HEX || field.type == TY_UNSIGNED || field.type == TY_DURATION) {
      field.value = call_.EvalWordArg(index);
    } else {
      field.value = call_.EvalIntArg(index);
    }
  }

  Call& call_;
};

// A handler without a result gives the default ScriptValue, whereas a result of 0 stays an int of
// 0.
ScriptValue ValueOf(CommandResult result) {
  return result ? ScriptValue::Int(*result) : ScriptValue();
}

ScriptValue RunMenuCommand(Shell& shell, CommandId id, Call& call) {
  // Stands before the arguments are evaluated, so calling a disabled command sets off none of
  // their side effects.
  if (!shell.commands.IsCommandEnabled(id)) ThrowRuxError(ErrorCode::CommandDisabled, call.Name());
  shell.help.SetHelpContext(HelpFor(id));
  CallArguments arguments(call);
  return ValueOf(shell.commands.Call(id, arguments));
}

}  // namespace

// The handlers keep references to the editor, the body and the host, so all three must outlive the
// table. Whether an event body is running is asked at each call and not here, because the answer
// can change while the table is in use.
BuiltinTable CommandWords(Editor& editor, const EventBody& body, Host& host) {
  BuiltinTable table;
  for (const MenuCommand& command : kMenuCommands) {
    const auto run = [&editor, &body, &host, id = command.id](Call& call) {
      if (body.InEventBody()) ThrowRuxError(ErrorCode::NotInBody, call.Name());
      host.CheckForEscape();  // One command can take longer than a million evaluations.
      return RunMenuCommand(editor.shell, id, call);
    };
    // The keys are views of the string literals above, which last as long as the program.
    table[command.name] = {command.argument_count, run};
  }
  for (const ScriptCommand& command : kScriptCommands) {
    const auto run = [&editor, handler = command.run](Call& call) {
      CallArguments arguments(call);
      return ValueOf(handler(editor, arguments));
    };
    table[command.name] = {command.argument_count, run};
  }
  return table;
}

}  // namespace lumarok::rux
