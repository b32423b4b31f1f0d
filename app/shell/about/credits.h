#pragma once

#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

// Covers the frame and `box` with a scrambled picture of them that bears the credits, until the
// user clicks or ten seconds have passed.
void ShowCreditsEffect(Shell& shell, QWidget& box);

}  // namespace lumarok
