/*
 * Gives scripts two words that reach outside their own text: one evaluates another file, the other
 * calls a procedure in a shared library. Included expressions run in the caller's interpreter. A
 * library call goes from Dll, which picks the library and the procedure, to CallWithArguments,
 * which turns the script's values into native arguments and the result into a Dword.
 */
#include <deque>
#include <functional>

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/program_words.h"
#include "app/edit/rux/rux_files.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "platform/regular_file.h"
#include "platform/shared_library.h"

namespace lumarok::rux {
namespace {

enum LibraryArgument { kLibrary, kProcedure, kFirstPassed };

// Many of the engine's exports write into a buffer, and a string is all that a script can offer.
constexpr size_t kSpareRoom = kPortNameSize;

std::string ReadIncludeFile(const Shell& shell, const std::string& name) {
  // The current directory comes before the one from the settings, and the first file that can be
  // read wins.
  for (const std::filesystem::path& directory : {{"."}, shell.settings.rux_file_dir}) {
    const std::filesystem::path path = FindRuxFile(directory, PathFromScript(name));
    if (auto program = platform::ReadRegularFile(path, kProgramSizeLimit - 1)) return *program;
  }
  ThrowRuxError(ErrorCode::CannotInclude, name);
}

ScriptValue Include(const Shell& shell, Call& call) {
  const std::string program = ReadIncludeFile(shell, call.EvalStringArg(0));
  Reader reader(program);
  // Each expression is evaluated before the next is read, so what stands ahead of a syntax error
  // has already taken effect.
  while (const auto expression = ReadOrReport(reader)) {
    call.GetInterpreter().EvaluateExpression(*expression);
  }
  return {};
}

// With any extension or none.
bool NamesModule(const std::filesystem::path& name, std::string_view module) {
  return !name.has_parent_path() && platform::EqualsIgnoringCase(name.stem().native(), module);
}

uint32_t UserMessageBeep() {
  MessageBeep();
  return 1;
}

ScriptValue CallWithArguments(platform::Procedure procedure, Call& call) {
  if (!procedure) ThrowRuxError(ErrorCode::Miscellaneous, call.Text(kProcedure));
  std::vector<platform::ProcedureArgument> arguments;
  std::deque<std::string> texts;  // Unlike a vector, it does not move them.
  // The script's type decides the width that is passed: a literal 5 is a Word and goes as 16 bits,
  // while -5 is a Long and goes as 32.
  for (int index = kFirstPassed; index < call.Count(); ++index) {
    const ScriptValue value = call.Eval(index);
    switch (value.type) {
      case ValueType::Int:
        arguments.emplace_back(static_cast<int16_t>(value.number));
        break;
      case ValueType::Word:
        arguments.emplace_back(static_cast<uint16_t>(value.number));
        break;
      case ValueType::Long:
        arguments.emplace_back(static_cast<int32_t>(value.number));
        break;
      case ValueType::Dword:
        arguments.emplace_back(static_cast<uint32_t>(value.number));
        break;
      case ValueType::String:
        // The procedure gets a copy with room to write in, and what it writes there is gone after
        // the call.
        arguments.emplace_back(texts.emplace_back(value.text).append(kSpareRoom, '\0').data());
        break;
      case ValueType::Nothing:
        ThrowRuxError(ErrorCode::TypeMismatch, call.Name());
    }
  }
  return ScriptValue::Dword(platform::CallProcedure(procedure, arguments));
}

ScriptValue Dll(Call& call) {
  if (call.Count() < kFirstPassed) call.ErrNumArgsRUX();
  const std::filesystem::path name = PathFromScript(call.EvalStringArg(kLibrary));
  const std::string procedure = call.EvalStringArg(kProcedure);

  // This name is not passed to the loader. MessageBeep is the one procedure known here, and any
  // other gives a null procedure, hence an error.
  if (NamesModule(name, "USER")) {
    const bool known = platform::EqualsIgnoringCase(procedure, "MessageBeep");
    const auto beep = reinterpret_cast<platform::Procedure>(&UserMessageBeep);
    return CallWithArguments(known ? beep : nullptr, call);
  }
  const platform::SharedLibrary library(NamesModule(name, "QEZSEQ30") ? "libQEZSEQ30.so" : name);
  if (!library.IsLoaded()) ThrowRuxError(ErrorCode::Miscellaneous, call.Text(kLibrary));
  // The call is made while library is still in scope, because the procedure's code belongs to it.
  return CallWithArguments(library.Find(procedure), call);
}

}  // namespace

BuiltinTable ExternalWords(Shell& shell) {
  // The shell is bound by reference, so it has to outlive the table. DLL is entered with any count
  // because Dll checks the minimum itself.
  return {
      {"include", {1, std::bind_front(Include, std::cref(shell))}},
      {"DLL", {kAnyCount, Dll}},
  };
}

}  // namespace lumarok::rux
