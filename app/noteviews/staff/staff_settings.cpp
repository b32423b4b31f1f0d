/*
 * Reads the settings of a new Staff view from two sections of the settings store, its own and the
 * main one. Missing entries get a fallback, and numbers are brought into range here so that the
 * view can use them directly.
 */
#include "app/noteviews/staff/staff_settings.h"

#include <algorithm>

#include "app/shell/settings/settings.h"

namespace lumarok::staff {
namespace {

constexpr int kSmallestPointSize = 7;
constexpr int kDefaultPointSize = 26;
constexpr int kLargestPointSize = 128;

}  // namespace

// Resolution and point size are clamped: a stored size of 200 becomes 128 and one of 3 becomes 7.
// The split key is masked with kMaxDataByte instead.
StaffSettings ReadStaffSettings(const Settings& settings) {
  const auto own = [&](std::string_view key, int fallback) {
    return settings.ReadIniInt(kStaffSection, key, fallback);
  };
  const auto main = [&](std::string_view key, int fallback) {
    return settings.ReadIniInt(kMainSection, key, fallback);
  };
  // Default-constructed options supply the fallbacks, so the notation defaults are kept in one
  // place.
  const NotationOptions usual;
  return {
      .options = {.resolution_shift = std::clamp(own(kResolutionKey, usual.resolution_shift), 0,
                                                 Grid::kFinestShift),
                  .fill = own(kFillKey, usual.fill) != 0,
                  .trim = own(kTrimKey, usual.trim) != 0,
                  .beam_rests = own(kBeamRestsKey, usual.beam_rests) != 0},
      .snap = own(kSnapKey, true) != 0,
      .point_size = std::clamp(own("PointSizeDisplay", kDefaultPointSize), kSmallestPointSize,
                               kLargestPointSize),
      .empty_key_split = main("StaffViewEmptyKeySplit", kMiddleC) & kMaxDataByte,
      .print_program_text = main("StaffViewPrintLumarokText", false) != 0,
      .print_window_text = main("StaffViewPrintWindowText", false) != 0,
  };
}

}  // namespace lumarok::staff
