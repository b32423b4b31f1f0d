/*
 * Gives RUX scripts their words for showing messages, asking the user for a value, waiting and
 * beeping. UserWords returns a table that pairs a word with its argument count and its handler,
 * and the handlers that need arguments read them from the Call. The question words share
 * AskForVariable, which shows the box, stores the answer in the script's variable and also returns
 * it. A cancelled box ends in ErrorCode::Cancelled, not in a value the script could mistake for an
 * answer.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/program_words.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"
#include "app/shell/text/conversions.h"

namespace lumarok::rux {
namespace {

constexpr size_t kMessageSize = 128;
constexpr HelpContext kRuxHelp = HelpFor(CommandId::ViewRux);
// The longest single sleep in Delay, and so roughly the longest wait between two checks for
// Escape.
constexpr std::chrono::milliseconds kDelaySlice{10};

// Argument positions for the question words. getTime takes two arguments, so kMin and kMax apply
// to getInt and getWord alone.
enum QuestionArgument { kVariable, kPrompt, kMin, kMax };

ScriptValue Message(Shell& shell, Call& call) {
  shell.status.MsgLine(FromSongText(call.FormatArguments(kMessageSize)));
  return {};
}

ScriptValue Pause(Shell& shell, Call& call) {
  const QString text = FromSongText(call.FormatArguments(kMessageSize));
  shell.status.MsgLine(" ");
  const Answer answer = AppMessageBox({.text = text,
                                       .caption = "RUX (pause)",
                                       .buttons = BoxButtons::OkCancel,
                                       .icon = BoxIcon::Information});
  if (answer != Answer::Ok) ThrowRuxError(ErrorCode::Cancelled);
  return {};
}

ScriptValue AskForVariable(Shell& shell, Call& call, const std::string& prompt,
                           FieldDescriptor field, ValueType type) {
  // The box works on this function's own copy of the field. A cancel throws before the assignment
  // below, so the script's variable keeps its old value.
  if (!InputValueBox(shell, "RUX", FromSongText(prompt), field, kRuxHelp)) {
    ThrowRuxError(ErrorCode::Cancelled);
  }
  const ScriptValue entered = ScriptValue::Number(type, field.value);
  call.Scope().AssignVariable(call.Variable(kVariable), entered);
  return entered;
}

ScriptValue GetNumber(Shell& shell, ValueType type, Call& call) {
  const bool is_signed = type == ValueType::Int;
  const auto eval = [&](int index) -> int {
    return is_signed ? call.EvalIntArg(index) : call.EvalWordArg(index);
  };
  FieldDescriptor field{.type = is_signed ? TY_INT : TY_UNSIGNED, .value = eval(kVariable)};
  const std::string prompt = call.EvalStringArg(kPrompt);
  field.min = eval(kMin);
  field.max = eval(kMax);
  return AskForVariable(shell, call, prompt, field, type);
}

ScriptValue GetTime(Shell& shell, Call& call) {
  const FieldDescriptor field{.type = TY_MBT, .value = call.EvalDwordArg(kVariable)};
  const std::string prompt = call.EvalStringArg(kPrompt);
  shell.help.SetHelpContext(kRuxHelp);
  return AskForVariable(shell, call, prompt, field, ValueType::Dword);
}

ScriptValue Delay(Host& host, Call& call) {
  using Clock = std::chrono::steady_clock;
  const std::chrono::milliseconds duration(call.EvalDwordArg(0));
  // The end is fixed once, so time spent in CheckForEscape does not lengthen the delay. 25 ms
  // become sleeps of about 10, 10 and 5 ms, and a delay of 0 returns at once.
  for (const auto end = Clock::now() + duration; Clock::now() < end;) {
    host.CheckForEscape();
    std::this_thread::sleep_until(std::min(end, Clock::now() + kDelaySlice));
  }
  return {};
}

ScriptValue Beep(Call&) {
  MessageBeep();
  return {};
}

}  // namespace

// The handlers hold references to the shell and the host, so both must outlive the table.
BuiltinTable UserWords(Shell& shell, Host& host) {
  using std::bind_front, std::ref;
  return {
      {"message", {kAnyCount, bind_front(Message, ref(shell))}},
      {"pause", {kAnyCount, bind_front(Pause, ref(shell))}},
      {"getInt", {4, bind_front(GetNumber, ref(shell), ValueType::Int)}},
      {"getWord", {4, bind_front(GetNumber, ref(shell), ValueType::Word)}},
      {"getTime", {2, bind_front(GetTime, ref(shell))}},
      {"delay", {1, bind_front(Delay, ref(host))}},
      {"beep", {0, Beep}},
  };
}

}  // namespace lumarok::rux
