#pragma once

#include "app/shell/engine/song_access.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

enum MarkerControl : int {
  kMarkerNameField = 702,
  kMarkerLockCheck = 5136,
  kMarkerTimeField = 32535,
};

// True for OK, and `marker` then holds what was entered.
bool RunMarkerDialog(Shell& shell, QWidget* owner, Marker& marker);

}  // namespace lumarok
