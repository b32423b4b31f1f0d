/*
 * Keeps a program's names in one map, where an entry can hold a value, stand for a song time, or
 * both. Lookup and assignment use the value first and turn to the host's song time only while
 * there is none. Undefining empties an entry without erasing it, so references handed out earlier
 * stay valid.
 */
#include "app/edit/rux/core/rux_scope.h"

#include <qezseq.h>

#include "app/edit/rux/core/rux_error.h"

namespace lumarok::rux {
namespace {

constexpr int kLanguageVersion = 20;

}  // namespace

// The event variables exist before this body runs, because the initializer of event_ creates them.
// It fills variables_, so variables_ has to stay declared ahead of event_.
RuxScope::RuxScope(Host& host) : host_(host) {
  DefinePredefinedVariables();
  Named("Now").song_time = SongTime::Now;
  Named("From").song_time = SongTime::From;
  Named("Thru").song_time = SongTime::Thru;
  Named("End").song_time = SongTime::End;
}

RuxVariable& RuxScope::Named(std::string_view name) {
  auto& [key, variable] = *variables_.try_emplace(std::string(name)).first;
  // The view is of the map's own key, so it lives as long as the entry, whatever becomes of the
  // caller's string.
  variable.name = key;
  return variable;
}

void RuxScope::DefineVariable(RuxVariable& variable, ScriptValue value, Kind kind) {
  if (variable.value) ThrowRuxError(ErrorCode::Redefined, variable.name);
  variable.value = std::move(value);
  variable.constant = kind == Kind::Constant;
}

void RuxScope::Undefine(RuxVariable& variable) {
  if (!variable.value) ThrowRuxError(ErrorCode::UndefOfUndefined, variable.name);
  variable.value.reset();
}

ScriptValue RuxScope::LookupVariable(const RuxVariable& variable) const {
  if (variable.value) return *variable.value;
  if (!variable.song_time) ThrowRuxError(ErrorCode::UnknownVariable, variable.name);
  return ScriptValue::Dword(host_.TimeOf(*variable.song_time));
}

void RuxScope::AssignVariable(RuxVariable& variable, ScriptValue value) {
  if (variable.value) {
    if (variable.constant) ThrowRuxError(ErrorCode::ChangeOfConstant, variable.name);
    ConvertValue(variable.value->type, value, variable.name);
    *variable.value = std::move(value);
    return;
  }
  // Conversion comes first, so text raises a type error even for an unknown name. An Int of -1
  // reaches the host as 4294967295.
  ConvertValue(ValueType::Dword, value, variable.name);
  if (!variable.song_time || variable.song_time == SongTime::End) {
    ThrowRuxError(ErrorCode::UnknownVariable, variable.name);
  }
  host_.SetTime(*variable.song_time, static_cast<uint32_t>(value.number));
}

RuxVariable& RuxScope::Predefine(std::string_view name, ScriptValue value, Kind kind) {
  RuxVariable& variable = Named(name);
  DefineVariable(variable, std::move(value), kind);
  return variable;
}

EventVariables RuxScope::DefineEventVariables() {
  // Assignment converts to the type given here, which lasts until the script redefines the name. A
  // duration needs the Word: 40000 in an Int would read -25536.
  const ScriptValue zero = ScriptValue::Int(0);
  return {.time = Predefine("Event.Time", ScriptValue::Dword(0)),
          .kind = Predefine("Event.Kind", zero),
          .channel = Predefine("Event.Chan", zero),
          .note_key = Predefine("Note.Key", zero),
          .note_velocity = Predefine("Note.Vel", zero),
          .note_duration = Predefine("Note.Dur", ScriptValue::Word(0)),
          .aftertouch_key = Predefine("KeyAft.Key", zero),
          .aftertouch_value = Predefine("KeyAft.Val", zero),
          .controller_number = Predefine("Control.Num", zero),
          .controller_value = Predefine("Control.Val", zero),
          .patch_number = Predefine("Patch.Num", zero),
          .pressure = Predefine("ChanAft.Val", zero),
          .wheel = Predefine("Wheel.Val", zero)};
}

void RuxScope::DefinePredefinedVariables() {
  const std::pair<std::string_view, int> constants[] = {
      {"NOTE", StatusByte(EventKind::Note)},
      {"KEYAFT", StatusByte(EventKind::KeyAftertouch)},
      {"CONTROL", StatusByte(EventKind::Controller)},
      {"PATCH", StatusByte(EventKind::Patch)},
      {"CHANAFT", StatusByte(EventKind::ChannelAftertouch)},
      {"WHEEL", StatusByte(EventKind::Wheel)},
      {"TIMEBASE", host_.Timebase()},
      {"VERSION", kLanguageVersion},
      {"TRUE", 1},
      {"FALSE", 0},
  };
  for (const auto& [name, number] : constants) {
    Predefine(name, ScriptValue::Int(number), Kind::Constant);
  }
  // These hold a NIL value instead of being undefined, so looking them up succeeds. They are not
  // constants, yet assigning anything but NIL to them is a type error.
  Predefine("NOTHING", {});
  Predefine("NIL", {});
}

}  // namespace lumarok::rux
