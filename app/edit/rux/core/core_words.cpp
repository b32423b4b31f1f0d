/*
 * Provides the control forms, the variable definitions and a few helpers of the script language,
 * joined with the operators in one table. A word decides through its Call which arguments to
 * evaluate, how often and in what order, so a branch can be skipped and a loop body repeated.
 * `error` and `exit` both leave by throwing.
 */
#include "app/edit/rux/core/core_words.h"

#include <algorithm>

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/operators.h"
#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

constexpr size_t kFormatSize = 256;

ScriptValue If(Call& call) {
  const bool condition = call.EvalIntArg(0);
  if (call.Count() != 2 && call.Count() != 3) call.ErrNumArgsRUX();
  if (condition) return call.Eval(1);
  return call.Count() == 3 ? call.Eval(2) : ScriptValue();
}

ScriptValue While(Call& call) {
  while (call.EvalIntArg(0)) call.Eval(1);
  return {};
}

// Without a pair of a case and its expression, not even the value is looked at.
ScriptValue Switch(Call& call) {
  if (call.Count() < 3) return {};
  const int wanted = call.EvalIntArg(0);
  // Cases are evaluated in order, and none after the first match. A last case without an
  // expression is ignored: with four arguments, label 3 fails 3 + 1 < 4.
  for (int label = 1; label + 1 < call.Count(); label += 2) {
    if (call.EvalIntArg(label) == wanted) return call.Eval(label + 1);
  }
  return {};
}

ScriptValue Do(Call& call) {
  ScriptValue last;
  for (int index = 0; index < call.Count(); ++index) last = call.Eval(index);
  return last;
}

template <ValueType type>
ScriptValue Define(Call& call) {
  if (call.Count() != 1 && call.Count() != 2) call.ErrNumArgsRUX();
  const ScriptValue value = call.Count() == 2 ? call.EvalArgAs(type, 1) : ScriptValue{type};
  call.Scope().DefineVariable(call.Variable(0), value);
  return value;
}

ScriptValue Undef(Call& call) {
  call.Scope().Undefine(call.Variable(0));
  return {};
}

ScriptValue Format(Call& call) {
  return ScriptValue::String(call.FormatArguments(kFormatSize));
}

ScriptValue Error(Call& call) {
  // Passes on the source text of the argument, which is not evaluated.
  ThrowRuxError(ErrorCode::CalledError, call.Count() > 0 ? call.Text(0) : "");
}

ScriptValue Exit(Call&) {
  ThrowRuxError(ErrorCode::CalledExit);
}

// Its sequence goes on from one run to the next.
class Random {
 public:
  ScriptValue operator()(Call& call) {
    const int first = call.EvalIntArg(0);
    const int second = call.EvalIntArg(1);
    const auto [low, high] = std::minmax(first, second);
    const int choices = high - low + 1;
    // For 1 to 6, a draw of 16383 gives 16383 * 6 / 32766 = 3 and so 4. The two highest draws give
    // 6, which the remainder turns into 0 and so into 1. The widest range has 65535 choices, and
    // 32767 * 65535 still fits an int.
    return ScriptValue::Int(low + Next() * choices / (kMaxDraw - 1) % choices);
  }

 private:
  static constexpr int kMaxDraw = 0x7FFF;
  static constexpr uint32_t kMultiplier = 1103515245;
  static constexpr uint32_t kIncrement = 12345;
  static constexpr int kWeakBits = 16;

  int Next() {
    state_ = state_ * kMultiplier + kIncrement;
    // The low bits of such a generator repeat after short periods, so they are shifted out.
    return state_ >> kWeakBits & kMaxDraw;
  }

  // Each new table starts from this state and so repeats the same sequence.
  uint32_t state_ = 1;
};

}  // namespace

BuiltinTable CoreWords() {
  BuiltinTable table = {
      {"if", {kAnyCount, If}},
      {"while", {2, While}},
      {"switch", {kAnyCount, Switch}},
      {"do", {kAnyCount, Do}},
      {"int", {kAnyCount, Define<ValueType::Int>}},
      {"word", {kAnyCount, Define<ValueType::Word>}},
      {"long", {kAnyCount, Define<ValueType::Long>}},
      {"dword", {kAnyCount, Define<ValueType::Dword>}},
      {"string", {kAnyCount, Define<ValueType::String>}},
      {"undef", {1, Undef}},
      {"format", {kAnyCount, Format}},
      {"random", {2, Random()}},
      {"error", {kAnyCount, Error}},
      {"exit", {0, Exit}},
  };
  table.merge(Operators());
  return table;
}

}  // namespace lumarok::rux
