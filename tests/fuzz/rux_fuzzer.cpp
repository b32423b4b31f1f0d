/*
 * Runs the input as a script, one expression at a time, and checks each result. Variables live on
 * in the one interpreter, so later expressions build on earlier ones.
 */
#include <string>

#include "app/edit/rux/core/core_words.h"
#include "app/edit/rux/core/interpreter.h"
#include "app/edit/rux/core/reader.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/plain_rux_host.h"

namespace {

using namespace lumarok::rux;

constexpr size_t kMessageSize = 128;

void CheckValue(const ScriptValue& value) {
  // Building the number again for its type must not change it; a value out of range would come
  // back different.
  fuzz::Check(
      !value.IsNumber() || ScriptValue::Number(value.type, value.number).number == value.number,
      "A number is outside its type");
  std::string text;
  FormatValue(text, value, kMessageSize);
  fuzz::Check(text.size() < kMessageSize, "A value overflows its buffer");
}

}  // namespace

// The input is a program.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const BuiltinTable words = CoreWords();
  test::PlainRuxHost host;
  Interpreter interpreter(words, host);
  Reader reader({reinterpret_cast<const char*>(data), size});
  try {
    while (const auto text = reader.ReadNextExpression()) {
      CheckValue(interpreter.EvaluateExpression(*text));
    }
  } catch (const RuxError& error) {
    fuzz::Check(error.Message().size() < kMessageSize, "An error's text is too long");
  }
  return 0;
}
