/*
 * Carries an event's fields into the script's variables and back again. EventToVariables fills
 * those that belong to the event's kind before a body is evaluated, and VariablesToEvent reads
 * them afterwards to build the changed event. Both choose the variables for the data bytes through
 * DataVariablesOf, so the two directions agree.
 */
#include "app/edit/rux/event_variables.h"

#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

constexpr uint8_t kKindMask = 0xF0;

// Null for a byte that the kind does not use, and for those of the wheel.
struct DataVariables {
  RuxVariable* data1 = nullptr;
  RuxVariable* data2 = nullptr;
};

DataVariables DataVariablesOf(EventKind kind, const EventVariables& variables) {
  switch (kind) {
    case EventKind::Note:
      return {&variables.note_key, &variables.note_velocity};
    case EventKind::KeyAftertouch:
      return {&variables.aftertouch_key, &variables.aftertouch_value};
    case EventKind::Controller:
      return {&variables.controller_number, &variables.controller_value};
    case EventKind::Patch:
      return {&variables.patch_number};
    case EventKind::ChannelAftertouch:
      return {&variables.pressure};
    default:
      return {};
  }
}

// The program may have defined the variable anew, with any type.
int64_t Read(const RuxScope& scope, const RuxVariable& variable, ValueType type = ValueType::Int) {
  // This is a copy, so the conversion leaves the script's own variable as it is.
  ScriptValue value = scope.LookupVariable(variable);
  ConvertValue(type, value, variable.name);
  return value.number;
}

uint8_t ReadDataByte(const RuxScope& scope, const RuxVariable* variable) {
  if (!variable) return 0;
  return std::min<uint8_t>(static_cast<uint8_t>(Read(scope, *variable)), kMaxDataByte);
}

}  // namespace

EventKind ChannelKindOf(int64_t number) {
  // A record is built just to use its own tests. The number must carry no channel, so 0x90 passes
  // and 0x93 is refused.
  const EventRecord event{.status = static_cast<uint8_t>(number)};
  if (!event.IsChannelEvent() || event.Channel() != 0) {
    ThrowRuxError(ErrorCode::OutOfRange, "Event.Kind");
  }
  return event.Kind();
}

void SetWheelPosition(EventRecord& event, int position) {
  SetProperty(event, kWheelValue, position + kWheelCentre);
}

void EventToVariables(const EventRecord& event, RuxScope& scope) {
  const EventVariables& variables = scope.Event();
  scope.AssignVariable(variables.time, ScriptValue::Dword(event.Time()));
  scope.AssignVariable(variables.kind, ScriptValue::Int(event.status & kKindMask));
  if (!event.IsChannelEvent()) return;

  scope.AssignVariable(variables.channel, ScriptValue::Int(event.Channel()));
  const auto [data1, data2] = DataVariablesOf(event.Kind(), variables);
  if (data1) scope.AssignVariable(*data1, ScriptValue::Int(event.data1));
  if (data2) scope.AssignVariable(*data2, ScriptValue::Int(event.data2));
  if (event.IsNote()) {
    scope.AssignVariable(variables.note_duration, ScriptValue::Word(event.duration));
  } else if (event.Kind() == EventKind::Wheel) {
    const int position = GetProperty(event, kWheelValue) - kWheelCentre;
    scope.AssignVariable(variables.wheel, ScriptValue::Int(position));
  }
}

// The event is changed step by step, so an error leaves it half done; EventBody passes a copy and
// stores it only afterwards. A time of 4294967286 in the Dword variable is read as -10.
void VariablesToEvent(EventRecord& event, const RuxScope& scope) {
  const EventVariables& variables = scope.Event();
  // With a sign, so that an event which was moved to before the song's start stops there.
  event.SetTime(Read(scope, variables.time, ValueType::Long));
  if (!event.IsChannelEvent()) return;

  const auto channel = static_cast<uint8_t>(Read(scope, variables.channel));
  if (channel >= kMidiChannels) ThrowRuxError(ErrorCode::OutOfRange, variables.channel.name);
  const EventKind kind = ChannelKindOf(Read(scope, variables.kind));
  event.status = StatusByte(kind, channel);

  // The new kind chooses the variables: a note made into a controller takes its bytes from
  // Control.Num and Control.Val.
  const auto [data1, data2] = DataVariablesOf(kind, variables);
  event.data1 = ReadDataByte(scope, data1);
  event.data2 = ReadDataByte(scope, data2);
  // IsNote goes by the status set above, so a note made into another kind loses its duration.
  event.SetDuration(event.IsNote() ? Read(scope, variables.note_duration, ValueType::Word) : 0);
  // The wheel has no data variables, so both bytes were just set to 0 and its position has to be
  // written after them.
  if (kind == EventKind::Wheel) {
    SetWheelPosition(event, static_cast<int>(Read(scope, variables.wheel)));
  }
}

}  // namespace lumarok::rux
