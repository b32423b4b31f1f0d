#pragma once

#include "app/shell/commands/command_id.h"

class QKeyEvent;

namespace lumarok {

enum class AcceleratorTable {
  DosView,  // Only with the DOS view keys switched on.
  Basic,
  NonText,  // Keys that a text editor needs for itself.
};

// The command that `key` stands for in that table, or None.
CommandId FindAccelerator(AcceleratorTable table, const QKeyEvent& key);

}  // namespace lumarok
