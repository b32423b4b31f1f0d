#pragma once

#include <string_view>

#include "app/shell/shell.h"

namespace lumarok {

inline constexpr std::string_view kOpenViewsSection = "Open Views";

// The rows of the Window menu and of the View menu's options.
void AddViewCommands(Shell& shell);
void ArrangeIcons(Shell& shell);

}  // namespace lumarok
