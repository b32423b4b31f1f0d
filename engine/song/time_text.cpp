/*
 * Writes song positions and SMPTE times as text and reads them back. Both parsers hand the
 * caller's buffer to ParseFields, which leaves 0 wherever a field gives no number, and then bring
 * the result into range: measure and beat are at least 1, and hours end at 23.
 */
#include "engine/song/time_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <fmt/format.h>

#include "engine/song/ticks.h"

namespace qez {
namespace {

constexpr char kSeparators[] = ": |.";
constexpr size_t kMaxFieldLength = 5;

template <size_t kCount>
std::array<uint16_t, kCount> ParseFields(char* text) {
  std::array<uint16_t, kCount> values = {};
  char* rest = text;
  for (uint16_t& value : values) {
    const char* field = strtok_r(rest, kSeparators, &rest);
    if (!field) break;
    // Five characters are enough for 65535. A longer field never reaches atoi, which has no
    // defined result for numbers beyond int.
    if (std::strlen(field) <= kMaxFieldLength) value = Saturate<uint16_t>(std::atoi(field));
  }
  return values;
}

uint16_t WithinOneDay(uint16_t hours) {
  return std::min<uint16_t>(hours, kHoursPerDay - 1);
}

}  // namespace

std::string MbtText(Mbt position, bool pad) {
  return fmt::format("{}:{:0{}}:{:03}", position.measure, position.beat, pad ? 2 : 1,
                     position.tick);
}

std::string HmsfText(Hmsf time) {
  return fmt::format("{:02}:{:02}:{:02}:{:02}", WithinOneDay(time.hours), time.minutes,
                     time.seconds, time.frames);
}

Mbt ParseMbt(char* text) {
  const auto [measure, beat, tick] = ParseFields<3>(text);
  return {std::max<uint32_t>(measure, 1), std::max<uint16_t>(beat, 1), tick};
}

Hmsf ParseHmsf(char* text) {
  const auto [hours, minutes, seconds, frames] = ParseFields<4>(text);
  return {WithinOneDay(hours), minutes, seconds, frames};
}

}  // namespace qez
