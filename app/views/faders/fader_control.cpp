/*
 * Supplies the default fader strips and converts the strips to and from a little-endian block: a
 * count, then track, controller and value for each strip.
 */
#include "app/views/faders/fader_control.h"

#include <algorithm>

#include "app/shell/document/document.h"
#include "app/shell/text/little_endian.h"

namespace lumarok {

FaderControl DefaultFaderControl(int strip) {
  constexpr int kCentre = 64;
  const int track = strip % kStripsPerRow;
  if (IsFader(strip)) return {track, kVolumeController, kMaxDataByte};
  const bool last_row = strip >= kStripCount - kStripsPerRow;
  // Strips that are not faders start at the centre; only those in the last row control pan.
  return {track, last_row ? int{kPanController} : kNoStripController, kCentre};
}

std::string EncodeFaders(const FaderControls& controls) {
  std::string block;
  AppendField<uint16_t>(block, controls.size());
  for (const FaderControl& control : controls) {
    AppendField<uint16_t>(block, control.track);
    AppendField<uint8_t>(block, control.controller);
    AppendField<uint8_t>(block, control.value);
  }
  return block;
}

FaderControls DecodeFaders(std::string_view block) {
  FieldReader fields(block);
  const int count = fields.Take<uint16_t>();
  FaderControls controls;
  for (int strip = 0; strip < kStripCount; ++strip) {
    // Read as signed, so a stored 0xFFFF becomes -1 and is clamped to track 0.
    const auto track = static_cast<int16_t>(fields.Take<uint16_t>());
    const auto controller = static_cast<int8_t>(fields.Take<uint8_t>());
    const int value = fields.Take<uint8_t>();
    // A strip beyond the stored count, or one cut off by the block's end, gets its default, so the
    // result is complete even for an empty block.
    if (strip >= count || fields.Overrun()) {
      controls[strip] = DefaultFaderControl(strip);
    } else {
      controls[strip] = {std::clamp<int>(track, 0, kTrackCount - 1),
                         std::clamp<int>(controller, kNoStripController, kMaxStripController),
                         std::min(value, kMaxDataByte)};
    }
  }
  return controls;
}

}  // namespace lumarok
