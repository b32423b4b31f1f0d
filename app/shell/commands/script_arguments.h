#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lumarok {

struct FieldDescriptor;

// The arguments that a script gives a command. From a menu or a key there are none, and the
// command then shows its dialog. Each reader evaluates its argument (counted from 0) when it is
// called; a failure ends the script by an exception, which handlers simply let pass.
class ScriptArguments {
 public:
  static constexpr int kMaxInt = 32767;

  virtual ~ScriptArguments() = default;

  virtual int Count() const = 0;
  bool Interactive() const { return Count() == 0; }

  virtual int EvalIntArg(int index, int min = -kMaxInt, int max = kMaxInt) = 0;
  virtual uint16_t EvalWordArg(int index, uint16_t min = 0, uint16_t max = UINT16_MAX) = 0;
  virtual int32_t EvalLongArg(int index, int32_t min = -INT32_MAX, int32_t max = INT32_MAX) = 0;
  virtual uint32_t EvalDwordArg(int index, uint32_t min = 0, uint32_t max = UINT32_MAX) = 0;
  virtual std::string EvalStringArg(int index) = 0;

  // One argument for each field, read by the field's type; its limits are not consulted.
  virtual void BindBuiltinArgs(std::span<FieldDescriptor> fields) = 0;

  [[noreturn]] virtual void ErrNumArgsRUX() = 0;
  [[noreturn]] virtual void FailOutOfRange(int index) = 0;
};

}  // namespace lumarok
