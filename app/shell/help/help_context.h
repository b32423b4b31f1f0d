#pragma once

#include "app/shell/commands/command_id.h"

namespace lumarok {

// A help topic: that of a command, or one of these.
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

}  // namespace lumarok
