/*
 * Lets Transport install its commands and ask whether any device caches patches.
 */
#pragma once

#include "app/shell/shell.h"

namespace lumarok {

bool AnyDeviceCachesPatches();

void AddRealtimeCommands(Shell& shell);

}  // namespace lumarok
