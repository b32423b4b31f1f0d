/*
 * Carries a strip's value between the console and the song: it finds the value that a track last
 * gives a controller, stores one in the stream, or sends one to the MIDI port. Volume and pan can
 * stand either in the track's starting parameters or in controller events, so searching and
 * storing both deal with the two places.
 */
#include "app/views/faders/fader_events.h"

#include "app/edit/event_edits.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {
namespace {

// The track parameter that is sent as that controller when the song starts.
std::optional<StreamParam> StartingParamOf(int controller) {
  if (controller == kVolumeController) return StreamVolume;
  if (controller == kPanController) return StreamPan;
  return std::nullopt;
}

bool IsEventOf(const FaderControl& control, const EventRecord& event) {
  return event.Kind() == EventKind::Controller && event.data1 == control.controller;
}

EventRecord EventOf(const FaderControl& control, uint32_t tick) {
  return EventRecord::Make(tick, StatusByte(EventKind::Controller), control.controller,
                           control.value);
}

// Ahead of the notes that start there, which are to sound with the new value.
uint32_t PlaceForController(HSTREAM stream, uint32_t tick) {
  const EventRange simultaneous = EventsBetween(stream, tick, tick);
  for (const auto& [index, event] : simultaneous) {
    if (event.IsNote()) return index;
  }
  // With no note at the tick, the event goes behind whatever is already there.
  return simultaneous.EndIndex();
}

}  // namespace

bool IsFaderActive(const Document& document, const FaderControl& control) {
  return control.controller != kNoStripController &&
         StreamParams(document.StreamOf(control.track)).channel != kUnset;
}

std::optional<int> LastFaderValue(const Document& document, const FaderControl& control,
                                  uint32_t from, uint32_t thru) {
  const HSTREAM stream = document.StreamOf(control.track);
  if (!stream) return std::nullopt;
  if (IsFaderActive(document, control)) {
    const EventRange range = EventsBetween(stream, from, thru);
    // Backwards, so that the latest match wins. The decrement sits in the test, so an empty range
    // ends at once and an unsigned index of 0 is never stepped past and read.
    for (uint32_t index = range.EndIndex(); index-- > range.FirstIndex();) {
      const std::optional<EventRecord> event = EventAt(stream, index);
      if (event && IsEventOf(control, *event)) return std::min<int>(event->data2, kMaxDataByte);
    }
  }
  const std::optional<StreamParam> param = StartingParamOf(control.controller);
  // The parameters hold from the song's start. A search from 480 to 960 must not report them, or
  // the strip would jump back to its starting value.
  if (from != 0 || !param) return std::nullopt;
  const int value = SEQGETSTREAMPARAM(stream, *param);
  return value >= 0 && value <= kMaxDataByte ? std::optional(value) : std::nullopt;
}

bool StoreFaderValue(Document& document, const FaderControl& control, uint32_t tick) {
  const HSTREAM stream = document.StreamOf(control.track);
  // Clears the way first, so that storing twice at one tick leaves one event, and none at tick 0
  // overrides the parameter set below.
  DeleteEvents(stream, tick, tick,
               [&](const EventRecord& event) { return IsEventOf(control, event); });
  const std::optional<StreamParam> param = StartingParamOf(control.controller);
  if (tick == 0 && param) return SEQSETSTREAMPARAM(stream, *param, control.value);

  EventRecord event = EventOf(control, tick);
  ApplyTrackParams(stream, event);
  return InsertEventAt(stream, PlaceForController(stream, tick), event);
}

void SendFaderValue(const Document& document, const FaderControl& control, bool record) {
  if (!IsFaderActive(document, control)) return;
  EventRecord event = EventOf(control, 0);
  const int port = ApplyTrackParams(document.StreamOf(control.track), event);
  SEQTXMIDIMSG(port, event.Channel(), StatusByte(EventKind::Controller), event.data1, event.data2);
  if (record) SEQRECORDEVENT(&event);
}

}  // namespace lumarok
