/*
 * Ties each operator to a template over a small function object. Compute evaluates the operands
 * from left to right, brings them to a common type and applies the operation; Test makes an int of
 * the outcome, and Update stores it in the variable that the first argument names.
 */
#include "app/edit/rux/core/operators.h"

#include <functional>

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

// Everything is worked out in 64 bits and then cut to the operands' type, so results wrap and
// nothing traps. Only the product of two dwords could overflow that.
struct WrappingProduct {
  // Unsigned, because the overflow of a signed product is undefined in C++, while an unsigned one
  // wraps.
  uint64_t operator()(uint64_t left, uint64_t right) const { return left * right; }
};

template <typename Operation>
struct Dividing {
  // In 64 bits even -2147483648 / -1 has a result, 2147483648. Quotients are cut towards zero, so
  // -7 / 2 is -3 and -7 % 2 is -1.
  int64_t operator()(int64_t left, int64_t right) const {
    if (right == 0) ThrowRuxError(ErrorCode::DivideByZero);
    return Operation()(left, right);
  }
};

using Sum = std::plus<>;
using Difference = std::minus<>;
using Quotient = Dividing<std::divides<>>;
using Remainder = Dividing<std::modulus<>>;

// Both operands are always evaluated.
template <typename Operation>
ScriptValue Compute(Call& call) {
  ScriptValue left = call.Eval(0);
  ScriptValue right = call.Eval(1);
  PromoteValues(left, right);
  return ScriptValue::Number(left.type, Operation()(left.number, right.number));
}

template <typename Relation>
ScriptValue Test(Call& call) {
  return ScriptValue::Int(Compute<Relation>(call).number);
}

// The answer is the value before it took the variable's type.
ScriptValue Store(Call& call, ScriptValue value) {
  call.Scope().AssignVariable(call.Variable(0), value);
  return value;
}

template <typename Operation>
ScriptValue Update(Call& call) {
  return Store(call, Compute<Operation>(call));
}

template <int step>
ScriptValue Step(Call& call) {
  const ScriptValue old = call.Eval(0);
  // The answer is the new value and not the old one. What is not a number is stored back
  // unchanged.
  return Store(call, old.IsNumber() ? ScriptValue::Number(old.type, old.number + step) : old);
}

ScriptValue Assign(Call& call) {
  // The right side is evaluated first; the left one is taken as a name and not evaluated. Unlike
  // the updates, this answers with what the variable holds afterwards.
  Store(call, call.Eval(1));
  return call.Scope().LookupVariable(call.Variable(0));
}

}  // namespace

BuiltinTable Operators() {
  return {
      {"=", {2, Assign}},
      {"+", {2, Compute<Sum>}},
      {"-", {2, Compute<Difference>}},
      {"*", {2, Compute<WrappingProduct>}},
      {"/", {2, Compute<Quotient>}},
      {"%", {2, Compute<Remainder>}},
      {"+=", {2, Update<Sum>}},
      {"-=", {2, Update<Difference>}},
      {"*=", {2, Update<WrappingProduct>}},
      {"/=", {2, Update<Quotient>}},
      {"%=", {2, Update<Remainder>}},
      {"++", {1, Step<+1>}},
      {"--", {1, Step<-1>}},
      {"<", {2, Test<std::less<>>}},
      {">", {2, Test<std::greater<>>}},
      {"<=", {2, Test<std::less_equal<>>}},
      {">=", {2, Test<std::greater_equal<>>}},
      {"==", {2, Test<std::equal_to<>>}},
      {"!=", {2, Test<std::not_equal_to<>>}},
      {"&&", {2, Test<std::logical_and<>>}},
      {"||", {2, Test<std::logical_or<>>}},
  };
}

}  // namespace lumarok::rux
