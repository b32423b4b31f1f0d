#pragma once

#include "app/shell/commands/command_id.h"

namespace lumarok {

// A help topic: that of a command, or one of these. Those that are no command come after every
// command's id.
enum class HelpContext : int {
  Contents = 0,  // As the current context: none.
  TrackParameters = 1010,
  EventKind = 1011,
  PatchChange = 1012,
  WaveEvent = 1013,
  NoUndo = 1014,
  StaffPrinting = 1016,
};

constexpr HelpContext HelpFor(CommandId id) {
  return static_cast<HelpContext>(id);
}

// The reverse of HelpFor; None for a context that is no command.
constexpr CommandId CommandOf(HelpContext context) {
  const int id = static_cast<int>(context);
  if (id < 0 || id >= static_cast<int>(HelpContext::TrackParameters)) return CommandId::None;
  return static_cast<CommandId>(id);
}

}  // namespace lumarok
