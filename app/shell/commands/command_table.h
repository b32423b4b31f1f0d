#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <QObject>
#include <QString>

#include "app/shell/commands/command_id.h"
#include "app/shell/commands/script_arguments.h"
#include "app/shell/shell.h"

namespace lumarok {

// What a script gets back from a command: an int, or NIL.
using CommandResult = std::optional<int16_t>;

// Either `void()`, or `CommandResult(ScriptArguments&)` for a command that takes arguments.
class CommandHandler {
 public:
  CommandHandler(std::invocable<ScriptArguments&> auto handler) : run_(std::move(handler)) {}
  CommandHandler(std::invocable auto handler)
      : run_([handler](ScriptArguments&) mutable { return handler(), CommandResult(); }) {}

  CommandResult operator()(ScriptArguments& arguments) const { return run_(arguments); }

 private:
  std::function<CommandResult(ScriptArguments&)> run_;
};

enum class When { Always, Stopped };

struct Command {
  CommandId id;
  When when;
  CommandHandler run;
  std::function<bool()> available;  // A further condition, if any.
  std::function<bool()> checked;    // For a menu item with a check mark.
  std::function<QString()> text;    // For a menu item whose text changes; none hides it.
};

// Menus, accelerators, bindings and scripts all go through this. Each module adds its own rows; a
// command without a row is not available.
class CommandTable {
 public:
  explicit CommandTable(Shell& shell) : shell_(shell) {}

  void Add(Command command);
  const Command* Find(CommandId id) const;

  // Nothing is while a dialog or a frame-modal window is up.
  bool IsCommandEnabled(CommandId id) const;
  // The same, except that the active view decides about a command that it takes for itself.
  bool IsOfferedToUser(CommandId id) const;

  // Runs the command as the user's: its id becomes the help context, the views end their drags and
  // in-place edits, and the active view may take the command for itself. When it is not enabled,
  // beeps.
  void DispatchCommand(CommandId id);
  // The same, once the current event has been handled.
  void Post(CommandId id);

  // For scripts, which have checked IsCommandEnabled.
  CommandResult Call(CommandId id, ScriptArguments& arguments);

 private:
  Shell& shell_;
  std::map<CommandId, Command> commands_;
  QObject posted_;  // Commands that still wait go with it.
};

}  // namespace lumarok
