#pragma once

#include <cstdint>
#include <optional>

#include "app/shell/shell.h"

class QKeyEvent;
class QWidget;

namespace lumarok {

inline constexpr int kMarkerPickList = 702;

// F9 is From and F10 is Thru; with Ctrl they are the song's two ends. F5 asks for a marker.
bool IsTimePickKey(const QKeyEvent& key);
std::optional<uint32_t> PickTimeForField(Shell& shell, const QKeyEvent& key, QWidget* owner);

}  // namespace lumarok
