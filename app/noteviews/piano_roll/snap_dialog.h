#pragma once

#include <optional>

#include "app/shell/shell.h"

namespace lumarok {

class View;

enum SnapToControl : int { kSnapResolutionField = 512, kSnapNoteValueList };

// In ticks; 0 and 1 both mean no snapping. Nothing for Cancel.
std::optional<int> SnapToDialog(Shell& shell, View& view, int amount);

}  // namespace lumarok
