/*
 * Gathers the latest patch, wheel and selected controller values before a tick and sends them to
 * an output. Search adds one stream at a time to a table by channel and setting, which Send then
 * plays out.
 */
#include "engine/realtime/chase.h"

#include <algorithm>

namespace qez {
namespace {

struct Setting {
  EventKind kind;
  uint8_t controller = 0;
  bool operator==(const Setting&) const = default;
};

// In the order in which they are sent.
constexpr Setting kChased[] = {
    {EventKind::Patch},
    {EventKind::Wheel},
    {EventKind::Controller, kModulationController},
    {EventKind::Controller, kSustainController},
    {EventKind::Controller, kVolumeController},
    {EventKind::Controller, kPanController},
};

// The index in kChased, or its size for an event that is not chased. Only controllers compare
// their number, so a patch matches whatever its data1.
size_t SettingOf(const EventRecord& event) {
  const uint8_t controller = event.Kind() == EventKind::Controller ? event.data1 : 0;
  return std::ranges::find(kChased, Setting{event.Kind(), controller}) - kChased;
}

}  // namespace

void Chase::Search(const Stream& stream) {
  static_assert(std::size(kChased) == kSettings);
  const auto forced_channel = stream.ForcedChannel();
  for (const EventRecord& event : stream.events) {
    // Relies on events sorted by time.
    if (event.Time() >= tick_) return;
    const size_t setting = event.IsNote() ? kSettings : SettingOf(event);
    if (setting == kSettings) continue;
    auto& latest = latest_[forced_channel.value_or(event.Channel())][setting];
    // A value at 240 does not displace one at 480 from another stream; on equal times the last one
    // searched wins.
    if (!latest || latest->Time() <= event.Time()) latest = event;
  }
}

void Chase::Send(Output& output, int port) const {
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    for (const auto& event : latest_[channel]) {
      if (!event) continue;
      output.SeqSendShort(port,
                          ShortMessage::Make(event->Kind(), channel, event->data1, event->data2));
    }
  }
}

}  // namespace qez
