#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lumarok {

inline constexpr int kStripsPerRow = 16;
inline constexpr int kStripCount = 3 * kStripsPerRow;
inline constexpr int kNoStripController = -1;
inline constexpr int kMaxStripController = 120;  // Those above are mode messages.

// What a strip is bound to, and where it stands.
struct FaderControl {
  int track = 0;
  int controller = kNoStripController;
  int value = 0;
  bool operator==(const FaderControl&) const = default;
};
using FaderControls = std::array<FaderControl, kStripCount>;

// The first row; the others are knobs.
constexpr bool IsFader(int strip) {
  return strip < kStripsPerRow;
}
FaderControl DefaultFaderControl(int strip);

// The block in which a song keeps its strips. What it lacks has the defaults.
inline constexpr char kFadersBlock[] = "FADERS";
std::string EncodeFaders(const FaderControls& controls);
FaderControls DecodeFaders(std::string_view block);

}  // namespace lumarok
