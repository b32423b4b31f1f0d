#pragma once

#include "app/edit/rux/core/builtin_table.h"

namespace lumarok::rux {

// Assignment, arithmetic, comparison and logic.
BuiltinTable Operators();

}  // namespace lumarok::rux
