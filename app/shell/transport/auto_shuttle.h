#pragma once

#include "app/shell/shell.h"

// Where playback stops and rewinds to, and whether it then starts again.
namespace lumarok {

enum ShuttleControl : int {
  kRewindToField = 1004,
  kStopAtField,
  kRewindToCheck = 2080,
  kStopAtCheck,
  kRestartCheck,
};

// Under any other clock it is the master that stops and rewinds.
bool UsesInternalClock(const Document& document);
// Any of the three is switched on.
bool IsShuttleOn(const Document& document);
// All of them are.
bool IsShuttleLooping(const Document& document);

void AutoShuttleCommand(Shell& shell);

}  // namespace lumarok
