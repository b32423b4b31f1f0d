/*
 * Translates between track events and the plain values that a graph shows, and picks the channel
 * to begin with.
 */
#include "app/noteviews/controllers/quantity.h"

#include <algorithm>

#include "app/shell/engine/song_access.h"

namespace lumarok {
namespace {

constexpr int kDataByteValues = kMaxDataByte + 1;

uint8_t StatusOf(const Quantity& quantity) {
  if (quantity.control >= 0) return StatusByte(EventKind::Controller, quantity.channel);
  return StatusByte(quantity.IsWheel() ? EventKind::Wheel : EventKind::ChannelAftertouch,
                    quantity.channel);
}

}  // namespace

std::optional<int> Quantity::ValueOf(const EventRecord& event) const {
  // The status byte holds both kind and channel, so one comparison rules out the wrong of either.
  if (event.status != StatusOf(*this)) return std::nullopt;
  // Data bytes of 0 and then 64 give 64 * 128 + 0 = 8192, the centre.
  if (IsWheel()) return event.data2 * kDataByteValues + event.data1;
  if (control == kChannelAftertouch) return event.data1;
  return event.data1 == control ? std::optional<int>(event.data2) : std::nullopt;
}

EventRecord Quantity::MakeEvent(uint32_t tick, int value) const {
  value = std::clamp(value, 0, MaxValue());
  if (control >= 0) return EventRecord::Make(tick, StatusOf(*this), control, value);
  // The reverse of ValueOf. An after-touch is at most 127, so its second byte becomes 0.
  return EventRecord::Make(tick, StatusOf(*this), value % kDataByteValues, value / kDataByteValues);
}

int ChannelToShow(HSTREAM stream) {
  if (const int forced = SEQGETSTREAMPARAM(stream, StreamChannel); forced >= 0) return forced;
  for (const auto& [index, event] : EventsBetween(stream)) {
    // Notes and after-touch do not decide the channel.
    if (event.Kind() == EventKind::Controller || event.Kind() == EventKind::Wheel) {
      return event.Channel();
    }
  }
  return 0;
}

}  // namespace lumarok
