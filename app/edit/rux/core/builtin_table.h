#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "app/edit/rux/core/script_value.h"

namespace lumarok::rux {

class Call;

// It gets its arguments unevaluated, which is how a control form skips some.
using BuiltinHandler = std::function<ScriptValue(Call& call)>;

inline constexpr int kAnyCount = -1;

struct BuiltinEntry {
  int argument_count;
  BuiltinHandler handler;
};

// By name, in which case matters.
using BuiltinTable = std::map<std::string_view, BuiltinEntry>;

}  // namespace lumarok::rux
