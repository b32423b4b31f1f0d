#pragma once

#include <functional>
#include <string_view>

#include "app/shell/commands/command_id.h"
#include "app/shell/shell.h"

namespace lumarok {

class View;

inline constexpr std::string_view kOpenViewsSection = "Open Views";

// The rows of the Window menu and of the View menu's options.
void AddViewCommands(Shell& shell);
void ArrangeIcons(Shell& shell);

// What the F6 keys do: shows the first view of that kind, or calls `open` when there is none, and
// closes the event lists and piano rolls that are of another kind. Answers the view that is shown.
View* DosViewKey(Shell& shell, CommandId kind, const std::function<void()>& open);

}  // namespace lumarok
