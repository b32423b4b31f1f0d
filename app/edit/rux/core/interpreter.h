#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/edit/rux/core/builtin_table.h"
#include "app/edit/rux/core/host.h"
#include "app/edit/rux/core/rux_scope.h"

namespace lumarok::rux {

// A piece of a program, whose text it does not own. It is taken apart when it is first evaluated,
// so that a mistake in a branch that is never taken goes unnoticed, and it remembers what came of
// that, so that a loop does the work once. It belongs to the one interpreter that evaluates it.
class Expression {
 public:
  explicit Expression(std::string_view text) : text_(text) {}

  std::string_view Text() const { return text_; }

 private:
  friend class Interpreter;

  std::string_view text_;

  const BuiltinEntry* builtin_ = nullptr;
  std::string_view name_;
  std::vector<Expression> arguments_;

  RuxVariable* variable_ = nullptr;
  std::optional<ScriptValue> literal_;
};

struct Limits {
  int max_tokens = 256;     // A list has fewer elements than this.
  int max_eval_stack = 32;  // So many lists may be open at once.
};

// The state of one run. Every failure is thrown as a RuxError, which ends the run.
class Interpreter {
 public:
  Interpreter(const BuiltinTable& builtins, Host& host, Limits limits = {});

  ScriptValue EvaluateExpression(Expression& expression);
  ScriptValue EvaluateExpression(std::string_view text);
  // Takes the expression for a name, whatever it looks like.
  RuxVariable& VariableNamedBy(Expression& expression);

  RuxScope& Scope() { return scope_; }

 private:
  ScriptValue EvaluateAtom(Expression& atom);
  ScriptValue EvaluateList(Expression& list);
  void Parse(Expression& list) const;

  const BuiltinTable& builtins_;
  Host& host_;
  const Limits limits_;
  const uintptr_t stack_start_;
  RuxScope scope_;
  int eval_depth_ = 0;
  unsigned evaluations_ = 0;
};

}  // namespace lumarok::rux
