/*
 * Gives a built-in its arguments, evaluated on demand and converted to the type it asks for. The
 * numeric getters pass through EvalInRange, and a failure leaves by an exception, so a caller has
 * no error value to test.
 */
#include "app/edit/rux/core/call.h"

#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {

Expression& Call::Argument(int index) const {
  if (index >= Count()) ErrNumArgsRUX();
  return arguments_[index];
}

ScriptValue Call::EvalArgAs(ValueType type, int index) {
  ScriptValue value = Eval(index);
  ConvertValue(type, value, Text(index));
  return value;
}

// Works in 64 bits, so that the limits of an int and of a dword both fit. Once the range is
// checked, the casts in the callers lose nothing.
int64_t Call::EvalInRange(ValueType type, int index, int64_t min, int64_t max) {
  const int64_t number = EvalArgAs(type, index).number;
  if (number < min || number > max) FailOutOfRange(index);
  return number;
}

int Call::EvalIntArg(int index, int min, int max) {
  return static_cast<int>(EvalInRange(ValueType::Int, index, min, max));
}

uint16_t Call::EvalWordArg(int index, uint16_t min, uint16_t max) {
  return static_cast<uint16_t>(EvalInRange(ValueType::Word, index, min, max));
}

int32_t Call::EvalLongArg(int index, int32_t min, int32_t max) {
  return static_cast<int32_t>(EvalInRange(ValueType::Long, index, min, max));
}

uint32_t Call::EvalDwordArg(int index, uint32_t min, uint32_t max) {
  return static_cast<uint32_t>(EvalInRange(ValueType::Dword, index, min, max));
}

std::string Call::FormatArguments(size_t size) {
  std::string text;
  for (int index = 0; index < Count(); ++index) {
    // Stopping here also leaves the later arguments unevaluated, side effects included.
    if (!FormatValue(text, Eval(index), size)) break;
  }
  return text;
}

void Call::ErrNumArgsRUX() const {
  ThrowRuxError(ErrorCode::ArgumentCount, name_);
}

void Call::FailOutOfRange(int index) const {
  ThrowRuxError(ErrorCode::OutOfRange, Text(index));
}

}  // namespace lumarok::rux
