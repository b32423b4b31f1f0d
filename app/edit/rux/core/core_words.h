#pragma once

#include "app/edit/rux/core/builtin_table.h"

namespace lumarok::rux {

// The words that need no song, screen or file: control forms, variables, operators and the like.
BuiltinTable CoreWords();

}  // namespace lumarok::rux
