#pragma once

#include "app/shell/shell.h"

namespace lumarok {

// The views show each choice at once; Cancel takes them all back.
void ColorsDialog(Shell& shell, bool& save_for_next_session);

}  // namespace lumarok
