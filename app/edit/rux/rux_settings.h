#pragma once

#include <chrono>

#include "app/edit/rux/core/interpreter.h"

namespace lumarok {

class Settings;

// The section [RUX View], as it was at start-up.
struct RuxSettings {
  explicit RuxSettings(const Settings& settings);

  rux::Limits limits;
  int tab_size = 2;                          // In characters.
  std::chrono::milliseconds kiss_time{350};  // For how long a matching parenthesis is shown.
};

}  // namespace lumarok
