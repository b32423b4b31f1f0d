#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace platform {

// A function whose signature is known only when it is called.
using Procedure = void (*)();
using ProcedureArgument = std::variant<int16_t, uint16_t, int32_t, uint32_t, char*>;

// Takes the result for 32 bits wide.
uint32_t CallProcedure(Procedure procedure, std::span<ProcedureArgument> arguments);

// A library that stays loaded for as long as this lives.
class SharedLibrary {
 public:
  // A path, or a file name for the system to look for.
  explicit SharedLibrary(const std::string& name);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  // Null when it has none of that name.
  Procedure Find(const std::string& name) const;

 private:
  void* const handle_;
};

}  // namespace platform
