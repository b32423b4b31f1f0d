/*
 * Turns events of the song into the text and colour element of the event list's cells. Nearly
 * everything depends on the event's kind, found by comparing its status byte with the one each
 * kind would have. Values are shown as the musician knows them: notes spelled for the key in
 * force, and patches named for the port and channel that the track really sends to.
 */
#include "app/views/event_list/event_cells.h"

#include <algorithm>

#include "app/edit/filter/event_filter.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/document/patch_names.h"
#include "app/shell/document/program_events.h"
#include "app/shell/document/wave_events.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/text/music_text.h"
#include "app/views/event_list/event_columns.h"

namespace lumarok {
namespace {

// Indexed by ListedKind, so the order must be the same as in that enum.
constexpr const char* kKindNames[] = {"Note", "KeyAft", "Contrl", "Patch", "ChanAft", "Wheel",
                                      "Sysx", "Text",   "MCICmd", "Wave",  "???"};

QString OneLineText(std::string_view text) {
  QString line = FromSongText(text);
  // Line breaks, tabs and other control characters each become one space, which keeps the text on
  // a single row.
  std::ranges::replace_if(
      line, [](QChar character) { return character < ' '; }, QChar(' '));
  return line;
}

CellText FirstValueText(const Shell& shell, const ListedEvent& listed, size_t longest_text) {
  const EventRecord& event = listed.event;
  switch (ListedKindOf(shell, event)) {
    case ListedKind::Note:
    case ListedKind::KeyAftertouch:
      return {NoteName(event.data1, SpellingKeyOf(shell, listed), shell.settings.base_octave)};
    case ListedKind::Patch: {
      // The name depends on where the patch is sent, which the track's settings may change from
      // the event's own channel.
      const auto [port, channel] = DestinationOf(shell, listed);
      return {shell.patch_names.PatchNameText(port, channel, event.data1), true};
    }
    case ListedKind::Wheel:
      // Shown relative to the centre, so a wheel at rest reads 0 and a downward bend is negative.
      return {QString::number(GetProperty(event, kWheelValue) - kWheelCentre)};
    case ListedKind::Text:
    case ListedKind::MciCommand:
      // Cut before the conversion, so a very long text costs no more than its visible part.
      return {OneLineText(shell.program_events.DataOf(event).substr(0, longest_text)), true};
    case ListedKind::Wave:
      return {DescribeWave(shell.program_events.DataOf(event)), true};
    default:
      return {QString::number(event.data1)};
  }
}

}  // namespace

uint8_t StatusOf(const Shell& shell, ListedKind kind, int channel) {
  // The program's own kinds get their status from program_events, so they are looked up instead of
  // computed.
  if (kind == ListedKind::Text) return shell.program_events.TextKind();
  if (kind == ListedKind::MciCommand) return shell.program_events.MciCmdKind();
  if (kind == ListedKind::Wave) return shell.program_events.WaveKind();
  if (kind == ListedKind::Sysx) return StatusByte(EventKind::Sysx);
  // The channel kinds follow each other in steps of 16, as MIDI status bytes do. A patch, kind 3,
  // on channel 2 counted from 0 gives 0x92 + 3 * 16 = 0xC2.
  return StatusByte(EventKind::Note, channel) + static_cast<int>(kind) * kMidiChannels;
}

ListedKind ListedKindOf(const Shell& shell, const EventRecord& event) {
  auto kind = ListedKind::Note;
  // The inverse of StatusOf by trial, so the mapping is written down once. The event's own channel
  // is put into each candidate, and the kinds without a channel ignore it. The search ends at
  // Unknown, for which StatusOf has no meaningful answer.
  while (kind != ListedKind::Unknown && StatusOf(shell, kind, event.Channel()) != event.status) {
    kind = static_cast<ListedKind>(static_cast<int>(kind) + 1);
  }
  return kind;
}

ScreenElement ColorElementOf(ListedKind kind) {
  // Relies on the screen elements from EventListNote onwards having the order of ListedKind. Kinds
  // that would land past EventListSpecial share that element.
  const int element = static_cast<int>(ScreenElement::EventListNote) + static_cast<int>(kind);
  return std::min(static_cast<ScreenElement>(element), ScreenElement::EventListSpecial);
}

int SpellingKeyOf(const Shell& shell, const ListedEvent& listed) {
  // Taken at the event's own time, so the same pitch can be spelled differently after a key
  // change.
  return TrackKeySignatureAt(shell.document.CurrentSequence(),
                             shell.document.StreamOf(listed.track), listed.event.Time());
}

PortAndChannel DestinationOf(const Shell& shell, const ListedEvent& listed) {
  // ApplyTrackParams writes the outgoing channel into the record, so it gets a copy and the listed
  // event stays as it is.
  EventRecord sent = listed.event;
  const int port = ApplyTrackParams(shell.document.StreamOf(listed.track), sent);
  return {port, sent.Channel()};
}

CellText EventCellText(const Shell& shell, const ListedEvent& listed, int column,
                       size_t longest_text) {
  const HSEQ sequence = shell.document.CurrentSequence();
  const EventRecord& event = listed.event;
  switch (column) {
    case kMarginColumn:
      return {};
    case kTrackColumn:
      // Tracks and channels count from 0 inside and from 1 on the screen.
      return {QString::number(listed.track + 1)};
    case kSmpteColumn:
      return {QString::fromStdString(SmpteText(sequence, event.Time()))};
    case kMbtColumn:
      return {QString::fromStdString(MbtText(sequence, event.Time(), Padding::None))};
    case kChannelColumn:
      return {event.IsChannelEvent() ? QString::number(event.Channel() + 1) : "n/a"};
    case kKindColumn:
      return {kKindNames[static_cast<int>(ListedKindOf(shell, event))], true};
    case kValueColumn:
      return FirstValueText(shell, listed, longest_text);
    case kData2Column:
      // Kinds without a second value get an empty cell, not a 0.
      return {HasData2(ListedKindOf(shell, event)) ? QString::number(event.data2) : QString()};
    case kDurationColumn:
      if (!event.IsNote()) return {};
      return {FormatTypedValue(shell, {.type = TY_DURATION, .value = event.duration})};
    default:
      // Reached only if a column is added without a case here; it is reported and the cell stays
      // empty.
      UnexpectedSituation("Unknown P_\n", "ev");
      return {};
  }
}

}  // namespace lumarok
