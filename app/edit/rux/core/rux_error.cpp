/*
 * Throws the errors of the script language and words their messages. The number of the code is
 * also the index of its text, so a new code needs its text at the same position in the table.
 */
#include "app/edit/rux/core/rux_error.h"

#include <fmt/format.h>

namespace lumarok::rux {
namespace {

constexpr size_t kMaxOwnMessage = 127;
constexpr size_t kMaxMessage = 126;

// In the order of the codes.
constexpr std::string_view kErrorTexts[] = {
    "",
    "Syntax error",
    "Divide by zero",
    "Wrong number of arguments",
    "Unknown procedure",
    "Unknown variable",
    "Attempt to change constant",
    "Out of memory",
    "Expected closing quote",
    "Expression too complex",
    "Types do not match",
    "Variable redefined",
    "Evaluation stack overflow",
    "Code stack overflow",
    "Value out of range",
    "Valid only in (forEachEvent), or, body expression",
    "Not valid in (forEachEvent), or, body expression",
    "Program called (error):",
    "Miscellaneous error",
    "Mismatched parentheses",
    "'undef' of undefined variable",
    "Program called (exit)",
    "User pressed Cancel",
    "Cannot open include file",
    "Command is disabled on the menu",
    "Cannot load Dynamic Link Library",
    "Proc does not exist in Dynamic Link Library",
};

}  // namespace

std::string RuxError::Message() const {
  const int number = static_cast<int>(code);
  // Code 2 gives "RUX Error 002:" and, indented on the next line, "Divide by zero".
  const std::string heading = fmt::format("RUX Error {:03}:\n  {}", number, kErrorTexts[number]);
  if (context.empty()) return heading;
  // The program's own text stands in for the heading; without one, the heading has already been
  // returned.
  if (code == ErrorCode::CalledError) return context.substr(0, kMaxOwnMessage);
  return (heading + '\n' + context).substr(0, kMaxMessage);
}

void ThrowRuxError(ErrorCode code, std::string_view context) {
  // Copies the context, because the view may point into text that is gone once the stack is
  // unwound.
  throw RuxError{code, std::string(context)};
}

}  // namespace lumarok::rux
