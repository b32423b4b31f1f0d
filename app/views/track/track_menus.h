#pragma once

#include <vector>

#include "app/shell/commands/menus.h"

// What the right button offers in the Track view's panes.
namespace lumarok {

std::vector<MenuItem> TrackPaneMenu();
std::vector<MenuItem> MeasurePaneMenu();

}  // namespace lumarok
