/*
 * Evaluates expressions recursively: an atom gives the value of a variable or a literal, and a
 * list calls its built-in, which comes back here through the Call for the arguments it wants.
 * Expressions keep pointers to table entries and variables, so the table and the interpreter must
 * last as long as they are evaluated.
 */
#include "app/edit/rux/core/interpreter.h"

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/reader.h"
#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

constexpr unsigned kEvaluationsPerCheck = 64;
// A small part of a thread's stack: the innermost command may still have to show a dialog.
constexpr intptr_t kStackAllowance = 512 * 1024;

uintptr_t StackPosition() {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
}

}  // namespace

Interpreter::Interpreter(const BuiltinTable& builtins, Host& host, Limits limits)
    : builtins_(builtins),
      host_(host),
      limits_(limits),
      stack_start_(StackPosition()),
      scope_(host) {}

ScriptValue Interpreter::EvaluateExpression(Expression& expression) {
  if (++evaluations_ % kEvaluationsPerCheck == 0) host_.CheckForEscape();
  return expression.text_.starts_with('(') ? EvaluateList(expression) : EvaluateAtom(expression);
}

ScriptValue Interpreter::EvaluateExpression(std::string_view text) {
  Expression expression(text);
  return EvaluateExpression(expression);
}

RuxVariable& Interpreter::VariableNamedBy(Expression& expression) {
  if (!expression.variable_) expression.variable_ = &scope_.Named(expression.text_);
  return *expression.variable_;
}

ScriptValue Interpreter::EvaluateAtom(Expression& atom) {
  // A visible variable goes before the literal meaning of the same text. This is asked at every
  // evaluation, since the variable may have been defined or undefined in between.
  const RuxVariable& variable = VariableNamedBy(atom);
  if (variable.IsVisible()) return scope_.LookupVariable(variable);
  if (!atom.literal_) atom.literal_ = ParseLiteral(atom.text_);
  return *atom.literal_;
}

ScriptValue Interpreter::EvaluateList(Expression& list) {
  // Counts on a stack that grows downwards. The start was noted in the constructor, so the
  // evaluation has to run on the thread that made the interpreter.
  if (static_cast<intptr_t>(stack_start_ - StackPosition()) > kStackAllowance) {
    ThrowRuxError(ErrorCode::CodeStackOverflow, list.text_);
  }
  // With a limit of 32, the 33rd list inside the others fails.
  if (eval_depth_ >= limits_.max_eval_stack) {
    ThrowRuxError(ErrorCode::EvalStackOverflow, list.text_);
  }
  if (!list.builtin_) Parse(list);

  ++eval_depth_;
  Call call(*this, list.name_, list.arguments_);
  ScriptValue result = list.builtin_->handler(call);
  --eval_depth_;
  return result;
}

void Interpreter::Parse(Expression& list) const {
  const std::vector<std::string_view> tokens = TokenizeExpression(list.text_, limits_.max_tokens);
  if (tokens.empty()) ThrowRuxError(ErrorCode::Syntax, list.text_);
  const std::string_view name = tokens.front();
  const auto found = builtins_.find(name);
  if (found == builtins_.end()) ThrowRuxError(ErrorCode::UnknownProcedure, name);
  const int count = found->second.argument_count;
  if (count != kAnyCount && count != std::ssize(tokens) - 1) {
    ThrowRuxError(ErrorCode::ArgumentCount, name);
  }
  list.name_ = name;
  list.arguments_ = std::vector<Expression>(tokens.begin() + 1, tokens.end());
  // This pointer also marks the list as parsed, so it is set last, after every check that can
  // throw. A map keeps its entries in place, so adding words does not invalidate it.
  list.builtin_ = &found->second;
}

}  // namespace lumarok::rux
