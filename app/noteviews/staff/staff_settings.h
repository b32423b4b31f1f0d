/*
 * Declares the settings a Staff view starts from, and the section and key names under which its
 * options are stored.
 */
#pragma once

#include <string_view>

#include "app/noteviews/staff/model/notation.h"

namespace lumarok {
class Settings;
}

namespace lumarok::staff {

// The toolbar and the view write under these same names, so a renamed key loses the value stored
// before.
inline constexpr std::string_view kStaffSection = "Staff View";
inline constexpr std::string_view kBeamRestsKey = "BeamRests";
inline constexpr std::string_view kSnapKey = "SnapTo";
inline constexpr std::string_view kResolutionKey = "Resolution";
inline constexpr std::string_view kFillKey = "Fill";
inline constexpr std::string_view kTrimKey = "Trim";

struct StaffSettings {
  NotationOptions options;
  bool snap = true;
  int point_size = 0;  // Of the music font on the screen.
  // A key number, used when staves are proposed for the tracks.
  int empty_key_split = 0;
  bool print_program_text = false;
  bool print_window_text = false;
};

StaffSettings ReadStaffSettings(const Settings& settings);

}  // namespace lumarok::staff
