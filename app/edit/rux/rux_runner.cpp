/*
 * Runs a program from text or from a file and turns its outcome into a RunResult. RunProgramFile
 * loads the text and hands it to RunProgram, which keeps out a second run, prepares the undo and
 * calls Evaluate. That reads up to three expressions in turn and gives them to one interpreter;
 * language errors come back as exceptions and are shown in RunProgram.
 */
#include "app/edit/rux/rux_runner.h"

#include <QScopedValueRollback>

#include "app/edit/editor.h"
#include "app/edit/rux/core/core_words.h"
#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/program_words.h"
#include "app/edit/rux/rux_files.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"
#include "app/shell/help/help_context.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr size_t kResultSize = 63;

RunResult Failure() {
  return {.text = "#ERROR#"};
}

RunResult Report(const rux::RuxError& error) {
  ErrorBox(FromSongText(error.Message()));
  return Failure();
}

}  // namespace

// The tables refer to host_ and body_, which are declared before builtins_ and so exist before it
// and outlive it.
RuxRunner::RuxRunner(Editor& editor, rux::Limits limits)
    : editor_(editor),
      limits_(limits),
      host_(editor.shell),
      body_(editor.shell),
      builtins_(rux::CoreWords()) {
  builtins_.merge(rux::SongWords(editor.shell, body_));
  builtins_.merge(rux::UserWords(editor.shell, host_));
  builtins_.merge(rux::ExternalWords(editor.shell));
  builtins_.merge(rux::CommandWords(editor, body_, host_));
}

RunResult RuxRunner::RunProgramFile(const std::filesystem::path& name) {
  Shell& shell = editor_.shell;
  // A name with a directory is used as it is. When loading fails, the user has already been told,
  // and the result is empty and not "#ERROR#".
  const auto program = LoadRuxFile(
      shell, name.has_parent_path() ? name : FindRuxFile(shell.settings.rux_file_dir, name));
  return program ? RunProgram(*program) : RunResult();
}

RunResult RuxRunner::RunProgram(std::string_view program) {
  // This comes before the flag is set, so a refused call leaves the flag of the running program
  // alone.
  if (program_running_) {
    ErrorBox("Cannot run more than one RUX program at once");
    return {};
  }
  // The old value returns on every way out, exceptions included. Otherwise one failure would block
  // all later runs.
  const QScopedValueRollback running(program_running_, true);
  editor_.shell.views.CancelModes();
  if (!PrepareUndo()) return {};

  const WaitCursor wait;
  RunResult result;
  try {
    // The assignment happens only if Evaluate returns, so after an error in the body the prolog's
    // value is gone and the text is "#ERROR#".
    result = Evaluate(program);
  } catch (const rux::RuxError& error) {
    result = Report(error);
  } catch (const std::bad_alloc&) {
    result = Report({rux::ErrorCode::OutOfMemory});
  }
  editor_.shell.status.MsgLine();
  return result;
}

bool RuxRunner::PrepareUndo() {
  QString name = MenuCommandText(CommandOf(editor_.shell.help.GetHelpContext()));
  // The help context need not belong to a menu command, and the undo still needs a name then.
  if (name.isEmpty()) name = MenuCommandText(CommandId::RunRuxProgram);
  return editor_.undo.PrepareUndo(UndoFlags::SelectedTracks, name);
}

RunResult RuxRunner::Evaluate(std::string_view program) {
  enum Part { kProlog, kBody, kEpilog };
  host_.PutOffEscapeCheck();
  rux::Interpreter interpreter(builtins_, host_, limits_);
  rux::Reader reader(program);
  RunResult result{.succeeded = true};
  for (const Part part : {kProlog, kBody, kEpilog}) {
    // What the reader cannot finish ends the program there, and what ran before keeps its value.
    const std::optional<std::string> text = ReadOrReport(reader);
    if (!text) {
      // An unclosed list has been reported by ReadOrReport, so only an empty program gets this
      // message. A missing body or epilog is no error: "(a) (b)" stops quietly at the third part.
      if (part == kProlog && !reader.EndedInsideList()) ErrorBox("Unexpected end of file");
      break;
    }
    // Made once for each part, so the body's expression is reused for the events. The values of
    // the body do not go into the result.
    rux::Expression expression(*text);
    if (part == kBody) {
      body_.ForEachSelectedEvent(interpreter, expression);
    } else {
      FormatValue(result.text, interpreter.EvaluateExpression(expression), kResultSize);
    }
  }
  return result;
}

}  // namespace lumarok
