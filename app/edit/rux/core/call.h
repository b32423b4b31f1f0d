#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/edit/rux/core/interpreter.h"

namespace lumarok::rux {

// A list that is being evaluated, as its built-in sees it. The arguments count from 0, and each is
// evaluated anew whenever it is asked for. Asking for one that is missing raises the error.
class Call {
 public:
  Call(Interpreter& interpreter, std::string_view name, std::span<Expression> arguments)
      : interpreter_(interpreter), name_(name), arguments_(arguments) {}

  Interpreter& GetInterpreter() const { return interpreter_; }
  RuxScope& Scope() const { return interpreter_.Scope(); }

  std::string_view Name() const { return name_; }
  int Count() const { return static_cast<int>(arguments_.size()); }
  Expression& Argument(int index) const;
  std::string_view Text(int index) const { return Argument(index).Text(); }
  RuxVariable& Variable(int index) const { return interpreter_.VariableNamedBy(Argument(index)); }

  ScriptValue Eval(int index) { return interpreter_.EvaluateExpression(Argument(index)); }
  ScriptValue EvalArgAs(ValueType type, int index);
  // The range is that of the converted value.
  int EvalIntArg(int index, int min = -INT16_MAX, int max = INT16_MAX);
  uint16_t EvalWordArg(int index, uint16_t min = 0, uint16_t max = UINT16_MAX);
  int32_t EvalLongArg(int index, int32_t min = -INT32_MAX, int32_t max = INT32_MAX);
  uint32_t EvalDwordArg(int index, uint32_t min = 0, uint32_t max = UINT32_MAX);
  std::string EvalStringArg(int index) { return EvalArgAs(ValueType::String, index).text; }

  // The arguments as text for a buffer of `size` bytes, up to the first that does not fit.
  std::string FormatArguments(size_t size);

  [[noreturn]] void ErrNumArgsRUX() const;
  [[noreturn]] void FailOutOfRange(int index) const;

 private:
  int64_t EvalInRange(ValueType type, int index, int64_t min, int64_t max);

  Interpreter& interpreter_;
  const std::string_view name_;
  const std::span<Expression> arguments_;
};

}  // namespace lumarok::rux
