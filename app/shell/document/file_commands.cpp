/*
 * Puts the song file commands in the command table and carries them out. A handler that needs a
 * path takes it from a dialog when the user gives the command, and from the one argument when a
 * script does; the file work itself is left to shell.files. Paths picked in the New, Open, Merge
 * and Extract dialogs reach the recorder before they are used. Sending takes no arguments and
 * mails the file that is on disk.
 */
#include "app/shell/document/file_commands.h"

#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_dialogs.h"
#include "app/shell/document/song_files.h"
#include "app/shell/hooks.h"
#include "app/shell/text/conversions.h"
#include "platform/mail.h"

namespace lumarok {
namespace {

using MaybePath = std::optional<std::filesystem::path>;

std::filesystem::path PathArgument(ScriptArguments& arguments) {
  if (arguments.Count() != 1) arguments.ErrNumArgsRUX();
  return PathFromScript(arguments.EvalStringArg(0));
}

// Hands the path on unchanged, so that it can wrap a dialog inside an expression. A cancelled
// dialog gives no path, and then nothing is recorded.
MaybePath Recorded(Shell& shell, std::string_view command, MaybePath path) {
  if (path) shell.recorder.RecordWithPath(command, *path);
  return path;
}

bool FileNew(Shell& shell, ScriptArguments& arguments) {
  // The offer to save is for users only; a script goes straight on to the new song.
  if (arguments.Interactive() && !shell.files.OfferToSave()) return true;
  const MaybePath name = arguments.Interactive() ? AskTemplate(shell) : PathArgument(arguments);
  if (Recorded(shell, "FileNew", name)) shell.files.NewFromTemplate(*name);
  return true;
}

bool FileOpen(Shell& shell, ScriptArguments& arguments) {
  if (!arguments.Interactive()) return shell.files.OpenDocumentFile(PathArgument(arguments));
  if (!shell.files.OfferToSave()) return false;
  const MaybePath path = AskSongToOpen(shell, {}, shell.document.DocumentPath());
  // The && keeps *path from being read after a cancelled dialog, and makes cancelling count as
  // false.
  return Recorded(shell, "FileOpen", path) && shell.files.OpenDocumentFile(*path);
}

bool FileMerge(Shell& shell, ScriptArguments& arguments) {
  const MaybePath path = arguments.Interactive()
                             ? Recorded(shell, "FileMerge", AskSongToOpen(shell, "Merge"))
                             : PathArgument(arguments);
  if (path) shell.files.MergeIntoClipBuffer(*path);
  return true;
}

bool FileSave(Shell& shell, ScriptArguments& arguments) {
  if (arguments.Count() != 0) arguments.ErrNumArgsRUX();
  // A song without a path is not recorded here: the bare command carries no file name.
  if (!shell.document.DocumentPath().empty()) shell.recorder.RecordCommand("(FileSave)");
  return shell.files.Save();
}

bool FileSaveAs(Shell& shell, ScriptArguments& arguments) {
  if (arguments.Interactive()) return shell.files.AskAndSaveAs();
  return shell.files.SaveAs(shell.files.CompleteSongPath(PathArgument(arguments)));
}

bool FileExtract(Shell& shell, ScriptArguments& arguments) {
  const MaybePath path = arguments.Interactive()
                             ? Recorded(shell, "FileExtract", AskSongToSave(shell, "Extract"))
                             : shell.files.CompleteSongPath(PathArgument(arguments));
  return path && shell.files.ExtractClipBuffer(*path);
}

void SendSong(Shell& shell) {
  const Document& document = shell.document;
  if (document.ChangeCount()) {
    const QString question =
        document.DocumentName() +
        " has changed.  Sending will save the changes to disk.  Continue with send?";
    // The mail gets a path, not the song in memory, so changes have to be on disk first. A refusal
    // or a failed save ends the sending.
    if (!AskOkCancel(question) || !shell.files.Save()) return;
  }
  // The path is read only now, because saving may have given a new song its first one.
  if (!platform::SendByMail(document.DocumentPath())) {
    ErrorBox("The Send DLL cannot be loaded.  Check your Mail installation.");
  }
}

}  // namespace

void AddFileCommands(Shell& shell) {
  const auto add = [&](CommandId id, bool (*handler)(Shell&, ScriptArguments&),
                       std::function<bool()> available = {}) {
    // This closure stays in the command table after the function returns, so it holds the handler
    // by value; the shell it refers to must outlive it.
    const auto run = [&shell, handler](ScriptArguments& arguments) {
      return CommandResult(handler(shell, arguments));
    };
    shell.commands.Add({id, When::Stopped, run, std::move(available)});
  };
  add(CommandId::FileNew, FileNew);
  add(CommandId::FileOpen, FileOpen);
  add(CommandId::FileSave, FileSave);
  add(CommandId::FileSaveAs, FileSaveAs);
  add(CommandId::FileMerge, FileMerge);
  add(CommandId::FileExtract, FileExtract, [&shell] { return shell.hooks.scrap.has_data(); });

  if (!platform::CanSendMail()) return;
  const Document& document = shell.document;
  // A song with neither changes nor a path has no file to mail, and SendSong would not save one.
  shell.commands.Add(
      {CommandId::FileSend, When::Stopped, [&shell] { SendSong(shell); },
       [&document] { return document.ChangeCount() || !document.DocumentPath().empty(); }});
}

}  // namespace lumarok
