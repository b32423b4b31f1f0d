/*
 * Turns a window placement into a settings entry of five integers, which are state, x, y, width
 * and height, and back again. Reading starts with the defaults and overwrites them from the left,
 * so a short or damaged entry still gives a complete placement.
 */
#include "app/shell/view/placement.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <span>

#include <fmt/format.h>

#include "app/shell/settings/settings.h"

namespace lumarok {
namespace {

// Fills `numbers` from the left, for as long as the text has 16-bit numbers. Fractions are dropped.
void ReadNumbers(std::string_view text, std::span<int> numbers) {
  const auto skip = [&text](std::string_view characters) {
    // When nothing but these characters is left, the search gives npos, and the minimum turns that
    // into the whole text.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(characters)));
  };
  for (int& number : numbers) {
    skip(" \t");
    int16_t value = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Stops at text that is no number and at one beyond 16 bits, such as 40000. That number and
    // all after it keep their defaults.
    if (error != std::errc()) return;
    number = value;
    text = {end, text.end()};
    // After "12.75" has given 12, this drops ".75". A comma is not skipped, so it ends the reading
    // at the next number.
    skip(".0123456789");
  }
}

}  // namespace

std::optional<WindowPlacement> ParseWindowPlacement(const Settings& settings, std::string_view key,
                                                    const WindowPlacement& defaults) {
  const std::string entry = settings.ReadIniString(kPlacementsSection, key);
  if (entry.empty()) return std::nullopt;

  const QRect& rect = defaults.rect;
  std::array numbers = {static_cast<int>(defaults.state), rect.x(), rect.y(), rect.width(),
                        rect.height()};
  ReadNumbers(entry, numbers);
  const auto [state, x, y, width, height] = numbers;
  // Position may be negative, but a size must be above 0: "3 10 20 0 300" gives a maximised window
  // at 10, 20 with the default width and a height of 300. The state is passed on unchecked.
  return WindowPlacement{
      static_cast<ShowState>(state),
      QRect(x, y, width > 0 ? width : rect.width(), height > 0 ? height : rect.height())};
}

void SaveWindowPlacement(const Settings& settings, std::string_view key,
                         const WindowPlacement& placement) {
  if (!settings.remember_windows) return;
  const QRect& rect = placement.rect;
  const std::string entry = fmt::format("{} {} {} {} {}", static_cast<int>(placement.state),
                                        rect.x(), rect.y(), rect.width(), rect.height());
  // Every save of the song comes here for every view, and each write waits for the disk.
  if (entry == settings.ReadIniString(kPlacementsSection, key)) return;
  settings.WriteIniString(kPlacementsSection, key, entry);
}

}  // namespace lumarok
