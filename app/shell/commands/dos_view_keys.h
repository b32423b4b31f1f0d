#pragma once

#include <QRect>

#include "app/shell/shell.h"

namespace lumarok {

// The F6 keys, each of which brings up one view and closes those that would cover it.
void AddDosViewCommands(Shell& shell);

// Where they open a view: clear of the Track view's title bar and of the minimised views.
QRect DosViewPlace(const Shell& shell);

}  // namespace lumarok
