#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lumarok::rux {

enum class ValueType : uint8_t { Int, Word, Long, Dword, String, Nothing };

// Made without arguments it is NIL.
struct ScriptValue {
  ValueType type = ValueType::Nothing;
  int64_t number = 0;  // Always within the range of the type.
  std::string text;

  // Keeps as many of the low bits as the type has.
  static ScriptValue Number(ValueType type, int64_t number);
  static ScriptValue Int(int64_t number) { return Number(ValueType::Int, number); }
  static ScriptValue Word(int64_t number) { return Number(ValueType::Word, number); }
  static ScriptValue Dword(int64_t number) { return Number(ValueType::Dword, number); }
  static ScriptValue String(std::string text) { return {ValueType::String, 0, std::move(text)}; }

  bool IsNumber() const { return type <= ValueType::Dword; }
};

// Only numbers change their type, and they do so without a range check. Anything else raises a type
// error with that context.
void ConvertValue(ValueType target, ScriptValue& value, std::string_view context);
// Brings two numbers to one type: the wider one's, or else the left one's.
void PromoteValues(ScriptValue& left, ScriptValue& right);

// A string, a number or a character. Anything else is a syntax error.
ScriptValue ParseLiteral(std::string_view atom);

// Appends the value if a buffer of `size` bytes would hold any value of its kind and a terminator.
bool FormatValue(std::string& buffer, const ScriptValue& value, size_t size);

}  // namespace lumarok::rux
