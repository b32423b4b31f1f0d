/*
 * Loads libraries with dlopen and calls functions through libffi with a signature put together at
 * run time. A procedure got from Find can be called only while its SharedLibrary lives.
 */
#include "platform/shared_library.h"

#include <stdexcept>
#include <vector>

#include <dlfcn.h>
#include <ffi.h>

namespace platform {

uint32_t CallProcedure(Procedure procedure, std::span<ProcedureArgument> arguments) {
  // In the order of the variant.
  ffi_type* const known_types[] = {&ffi_type_sint16, &ffi_type_uint16, &ffi_type_sint32,
                                   &ffi_type_uint32, &ffi_type_pointer};
  std::vector<ffi_type*> types;
  std::vector<void*> values;
  for (ProcedureArgument& argument : arguments) {
    // The variant's index picks the type: an int32_t has index 2 and so ffi_type_sint32.
    types.push_back(known_types[argument.index()]);
    // libffi wants the address of each value. The lambda takes a reference so that this points
    // into the caller's span, not at a copy that is gone.
    values.push_back(std::visit([](auto& value) -> void* { return &value; }, argument));
  }

  ffi_cif signature;
  if (ffi_prep_cif(&signature, FFI_DEFAULT_ABI, types.size(), &ffi_type_uint32, types.data()) !=
      FFI_OK) {
    throw std::logic_error("libffi refuses plain integers and pointers");
  }
  // libffi widens small integer results to a whole ffi_arg, so a uint32_t here could be written
  // past its end.
  ffi_arg result = 0;
  ffi_call(&signature, procedure, &result, values.data());
  return static_cast<uint32_t>(result);
}

// To dlopen, an empty name is the program itself.
SharedLibrary::SharedLibrary(const std::string& name)
    : handle_(name.empty() ? nullptr : dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

SharedLibrary::~SharedLibrary() {
  if (handle_) dlclose(handle_);
}

Procedure SharedLibrary::Find(const std::string& name) const {
  return handle_ ? reinterpret_cast<Procedure>(dlsym(handle_, name.c_str())) : nullptr;
}

}  // namespace platform
