#pragma once

#include <QString>

#include "app/shell/settings/colors.h"
#include "app/views/event_list/merge_cursor.h"

namespace lumarok {

// In the order of the Kind dialog's buttons. The first six follow the status bytes.
enum class ListedKind {
  Note,
  KeyAftertouch,
  Controller,
  Patch,
  ChannelAftertouch,
  Wheel,
  Sysx,
  Text,
  MciCommand,
  Wave,
  Unknown,  // Of another program.
};
inline constexpr int kChannelKindCount = static_cast<int>(ListedKind::Sysx);

ListedKind ListedKindOf(const Shell& shell, const EventRecord& event);
// The channel counts only for the kinds that have one.
uint8_t StatusOf(const Shell& shell, ListedKind kind, int channel);
ScreenElement ColorElementOf(ListedKind kind);

constexpr bool HasData2(ListedKind kind) {
  return kind <= ListedKind::Controller;
}

// The key signature in which the event's note is named, which goes with the track's Key+.
int SpellingKeyOf(const Shell& shell, const ListedEvent& listed);

struct PortAndChannel {
  int port;
  int channel;
};
// Where the event's track sends it.
PortAndChannel DestinationOf(const Shell& shell, const ListedEvent& listed);

struct CellText {
  QString text;
  bool at_left = false;
};
// An event's own text is cut to `longest_text` characters.
CellText EventCellText(const Shell& shell, const ListedEvent& listed, int column,
                       size_t longest_text);

}  // namespace lumarok
