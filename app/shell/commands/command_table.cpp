/*
 * Keeps one row for each command id, decides whether a command may run and runs it. A user's
 * command goes from Post through the event loop to DispatchCommand, which lets the active view
 * take it or passes it to Call with NoArguments. Scripts use Call directly with arguments of their
 * own.
 */
#include "app/shell/commands/command_table.h"

#include <stdexcept>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/frame/frame.h"
#include "app/shell/help/help.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// What a command gets from a menu or a key. A handler that asks for an argument all the same has
// not looked at Interactive().
class NoArguments final : public ScriptArguments {
 public:
  int Count() const override { return 0; }
  // ErrNumArgsRUX never returns, so these need no return value.
  int EvalIntArg(int, int, int) override { ErrNumArgsRUX(); }
  uint16_t EvalWordArg(int, uint16_t, uint16_t) override { ErrNumArgsRUX(); }
  int32_t EvalLongArg(int, int32_t, int32_t) override { ErrNumArgsRUX(); }
  uint32_t EvalDwordArg(int, uint32_t, uint32_t) override { ErrNumArgsRUX(); }
  std::string EvalStringArg(int) override { ErrNumArgsRUX(); }
  void BindBuiltinArgs(std::span<FieldDescriptor>) override { ErrNumArgsRUX(); }
  [[noreturn]] void FailOutOfRange(int) override { ErrNumArgsRUX(); }
  [[noreturn]] void ErrNumArgsRUX() override {
    throw std::logic_error("a command from the user has no arguments");
  }
};

// Nothing unless the active view takes the command for itself.
std::optional<bool> AskActiveView(const Shell& shell, CommandId id) {
  const View* view = shell.views.ActiveView();
  return view ? view->EditQuery(id) : std::nullopt;
}

}  // namespace

void CommandTable::Add(Command command) {
  const CommandId id = command.id;
  // A second row for the same id replaces the first.
  commands_.insert_or_assign(id, std::move(command));
}

const Command* CommandTable::Find(CommandId id) const {
  const auto found = commands_.find(id);
  return found == commands_.end() ? nullptr : &found->second;
}

bool CommandTable::IsCommandEnabled(CommandId id) const {
  const Command* command = Find(id);
  if (!command || shell_.frame.IsBlocked()) return false;
  if (command->when == When::Stopped && shell_.document.playing) return false;
  // The command's own condition is asked last, so it need not deal with a blocked frame.
  return !command->available || command->available();
}

bool CommandTable::IsOfferedToUser(CommandId id) const {
  if (shell_.frame.IsBlocked()) return false;
  // The view's answer replaces the table's, even for a command that the table would refuse during
  // playback.
  const std::optional<bool> own = AskActiveView(shell_, id);
  return own ? *own : IsCommandEnabled(id);
}

void CommandTable::DispatchCommand(CommandId id) {
  if (!IsOfferedToUser(id)) return MessageBeep();
  shell_.help.SetHelpContext(HelpFor(id));
  shell_.views.CancelModes();
  // This asks whether the view takes the command at all, not whether it is enabled, which was
  // settled above.
  if (AskActiveView(shell_, id)) return shell_.views.ActiveView()->RunOwnCommand(id);
  try {
    NoArguments none;
    Call(id, none);
  } catch (const std::bad_alloc&) {
    ErrorBoxId(StringId::OutOfMemory);  // The user can still save.
  }
}

void CommandTable::Post(CommandId id) {
  // Queued even within one thread, so the caller always returns before the command runs.
  QMetaObject::invokeMethod(
      &posted_, [this, id] { DispatchCommand(id); }, Qt::QueuedConnection);
}

CommandResult CommandTable::Call(CommandId id, ScriptArguments& arguments) {
  const Command* command = Find(id);
  // A missing row gives NIL, just like a handler without a result.
  return command ? command->run(arguments) : std::nullopt;
}

}  // namespace lumarok
