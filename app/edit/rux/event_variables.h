#pragma once

#include <cstdint>

#include <qezseq.h>

#include "app/edit/filter/event_filter.h"
#include "app/edit/rux/core/rux_scope.h"

namespace lumarok::rux {

// To a script the wheel rests at 0.
inline constexpr int kMinWheelPosition = -kWheelCentre;
inline constexpr int kMaxWheelPosition = kMaxWheel - kWheelCentre;

// The kind of channel event that the low byte of `number` stands for, or a range error.
EventKind ChannelKindOf(int64_t number);
// A position beyond the wheel's range is taken for its end.
void SetWheelPosition(EventRecord& event, int position);

// Sets the variables that the event's kind has. The others keep their values.
void EventToVariables(const EventRecord& event, RuxScope& scope);
// A channel event may become one of another kind. Of any other event only the time changes.
void VariablesToEvent(EventRecord& event, const RuxScope& scope);

}  // namespace lumarok::rux
