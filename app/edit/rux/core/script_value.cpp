/*
 * Turns the text of a program into typed values, changes values from one type to another, and
 * writes them out again. Number gives a numeric type its range: parsing and conversion both pass
 * through it, and it cuts off high bits instead of failing. Text and NIL cannot be converted to
 * numbers, and trying it throws a type error.
 */
#include "app/edit/rux/core/script_value.h"

#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

constexpr size_t kMaxNumberLength = 19;
constexpr std::string_view kNilText = "NIL";

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

bool IsWide(ValueType type) {
  return type == ValueType::Long || type == ValueType::Dword;
}

// The sign decides between signed and unsigned, and the high word between narrow and wide. So 5 is
// a word, and -5 a long.
ScriptValue ParseNumber(std::string_view atom) {
  const bool negative = atom.starts_with('-');
  uint32_t bits = 0;
  for (const char digit : atom.substr(negative)) {
    if (!IsDigit(digit)) break;
    bits = bits * 10 + (digit - '0');
  }
  // This wraps modulo 2^32, so -5 becomes 4294967291, which is above UINT16_MAX and ends as a Long
  // of -5. With -0 the bits stay 0, and the result is an Int.
  if (negative) bits = -bits;
  if (bits <= UINT16_MAX) return negative ? ScriptValue::Int(bits) : ScriptValue::Word(bits);
  return ScriptValue::Number(negative ? ValueType::Long : ValueType::Dword, bits);
}

size_t RoomNeededBy(const ScriptValue& value) {
  constexpr size_t kRoomOfNarrow = 6;
  constexpr size_t kRoomOfLong = 13;
  constexpr size_t kRoomOfDword = 12;
  switch (value.type) {
    case ValueType::Int:
    case ValueType::Word:
      return kRoomOfNarrow;
    case ValueType::Long:
      return kRoomOfLong;
    case ValueType::Dword:
      return kRoomOfDword;
    case ValueType::String:
      return value.text.size();
    case ValueType::Nothing:
      break;
  }
  return kNilText.size() + 1;
}

}  // namespace

// The casts wrap: 65535 as an Int is -1, and -1 as a Word is 65535.
ScriptValue ScriptValue::Number(ValueType type, int64_t number) {
  switch (type) {
    case ValueType::Int:
      return {type, static_cast<int16_t>(number)};
    case ValueType::Word:
      return {type, static_cast<uint16_t>(number)};
    case ValueType::Long:
      return {type, static_cast<int32_t>(number)};
    default:
      return {type, static_cast<uint32_t>(number)};
  }
}

void ConvertValue(ValueType target, ScriptValue& value, std::string_view context) {
  // Equal types return before the number check, so text can still be assigned to a text variable.
  if (value.type == target) return;
  if (!value.IsNumber() || target > ValueType::Dword) {
    ThrowRuxError(ErrorCode::TypeMismatch, context);
  }
  value.type = target;
  value.number = ScriptValue::Number(target, value.number).number;
}

void PromoteValues(ScriptValue& left, ScriptValue& right) {
  if (!left.IsNumber() || !right.IsNumber()) ThrowRuxError(ErrorCode::TypeMismatch);
  // At equal width the left type wins whatever the sign: a Word of 40000 to the right of an Int
  // becomes -25536.
  if (!IsWide(left.type) && IsWide(right.type)) {
    ConvertValue(right.type, left, {});
  } else {
    ConvertValue(left.type, right, {});
  }
}

ScriptValue ParseLiteral(std::string_view atom) {
  if (atom.starts_with('"')) {
    const size_t end = atom.find('"', 1);
    if (end != atom.npos) return ScriptValue::String(std::string(atom.substr(1, end - 1)));
  } else if (atom.starts_with('-') || (!atom.empty() && IsDigit(atom.front()))) {
    if (atom.size() <= kMaxNumberLength) return ParseNumber(atom);
  } else if (atom.size() > 2 && atom[0] == '\'' && atom[2] == '\'') {
    // The character goes through a signed byte, so one above 127 gives a negative number: 0xE9 is
    // -23.
    return ScriptValue::Int(static_cast<int8_t>(atom[1]));
  }
  ThrowRuxError(ErrorCode::Syntax, atom);
}

bool FormatValue(std::string& buffer, const ScriptValue& value, size_t size) {
  if (buffer.size() + RoomNeededBy(value) >= size) return false;
  if (value.IsNumber()) {
    buffer += std::to_string(value.number) + ' ';
  } else {
    buffer += value.type == ValueType::String ? std::string_view(value.text) : kNilText;
  }
  return true;
}

}  // namespace lumarok::rux
