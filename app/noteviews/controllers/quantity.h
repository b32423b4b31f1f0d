#pragma once

#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "app/shell/text/music_text.h"

namespace lumarok {

// What a Controllers view shows of its track.
struct Quantity {
  static constexpr int kPitchWheel = -2;
  static constexpr int kChannelAftertouch = -1;
  static constexpr int kLastController = 120;

  int control = kModulationController;  // A controller's number, or one of the two above.
  int channel = 0;

  bool IsWheel() const { return control == kPitchWheel; }
  int MaxValue() const { return IsWheel() ? kMaxWheel : kMaxDataByte; }

  // Nothing for an event of another quantity or channel.
  std::optional<int> ValueOf(const EventRecord& event) const;
  // The value is held to its range.
  EventRecord MakeEvent(uint32_t tick, int value) const;
};

// The forced channel, or else that of the first controller or wheel event.
int ChannelToShow(HSTREAM stream);

}  // namespace lumarok
