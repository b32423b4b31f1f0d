#pragma once

#include <string>
#include <string_view>

namespace lumarok::rux {

// The numbers are shown to the user.
enum class ErrorCode {
  Syntax = 1,
  DivideByZero,
  ArgumentCount,
  UnknownProcedure,
  UnknownVariable,
  ChangeOfConstant,
  OutOfMemory,
  ClosingQuote,
  TooComplex,
  TypeMismatch,
  Redefined,
  EvalStackOverflow,
  CodeStackOverflow,
  OutOfRange,
  OnlyInBody,
  NotInBody,
  CalledError,
  Miscellaneous,
  MismatchedParentheses,
  UndefOfUndefined,
  CalledExit,
  Cancelled,
  CannotInclude,
  CommandDisabled,
  CannotLoadLibrary,
  NoSuchLibraryProcedure,
};

// Thrown to end the running program.
struct RuxError {
  ErrorCode code;
  std::string context;  // The piece of the program that is to blame, if any.

  // What the error box says.
  std::string Message() const;
};

[[noreturn]] void ThrowRuxError(ErrorCode code, std::string_view context = {});

}  // namespace lumarok::rux
