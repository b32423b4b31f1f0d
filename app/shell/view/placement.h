#pragma once

#include <optional>
#include <string_view>

#include <QRect>

namespace lumarok {

class Settings;

inline constexpr std::string_view kPlacementsSection = "Window Placements";

// The numbers are those of the settings file. Any other there means a normal window.
enum class ShowState {
  Normal = 1,
  Minimized = 2,
  Maximized = 3,
  MinimizedInactive = 7,
  NormalInactive = 8,
};

constexpr bool IsMinimized(ShowState state) {
  return state == ShowState::Minimized || state == ShowState::MinimizedInactive;
}

struct WindowPlacement {
  ShowState state = ShowState::Normal;
  QRect rect;  // Of the restored window.
  bool operator==(const WindowPlacement&) const = default;
};

// Nothing when there is no entry. What the entry lacks, or has no usable value for, is taken from
// `defaults`.
std::optional<WindowPlacement> ParseWindowPlacement(const Settings& settings, std::string_view key,
                                                    const WindowPlacement& defaults);
// Writes nothing unless the layout is being remembered.
void SaveWindowPlacement(const Settings& settings, std::string_view key,
                         const WindowPlacement& placement);

}  // namespace lumarok
