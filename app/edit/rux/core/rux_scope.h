#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/edit/rux/core/host.h"
#include "app/edit/rux/core/script_value.h"

namespace lumarok::rux {

// What a name stands for at the moment.
struct RuxVariable {
  std::string_view name;
  std::optional<ScriptValue> value;  // Nothing while no variable has the name.
  bool constant = false;
  std::optional<SongTime> song_time;  // A variable of that name hides it.

  bool IsVisible() const { return value || song_time; }
};

// The variables that an event is shown in.
struct EventVariables {
  RuxVariable& time;
  RuxVariable& kind;
  RuxVariable& channel;
  RuxVariable& note_key;
  RuxVariable& note_velocity;
  RuxVariable& note_duration;
  RuxVariable& aftertouch_key;
  RuxVariable& aftertouch_value;
  RuxVariable& controller_number;
  RuxVariable& controller_value;
  RuxVariable& patch_number;
  RuxVariable& pressure;
  RuxVariable& wheel;
};

// The variables of one run, beginning with the predefined ones.
class RuxScope {
 public:
  enum class Kind { Variable, Constant };

  explicit RuxScope(Host& host);
  RuxScope(const RuxScope&) = delete;
  RuxScope& operator=(const RuxScope&) = delete;

  // The entry stays in its place for the whole run, defined or not, so a name is looked for once.
  RuxVariable& Named(std::string_view name);
  const EventVariables& Event() const { return event_; }

  void DefineVariable(RuxVariable& variable, ScriptValue value, Kind kind = Kind::Variable);
  void Undefine(RuxVariable& variable);
  ScriptValue LookupVariable(const RuxVariable& variable) const;
  // The variable keeps its type.
  void AssignVariable(RuxVariable& variable, ScriptValue value);

 private:
  RuxVariable& Predefine(std::string_view name, ScriptValue value, Kind kind = Kind::Variable);
  EventVariables DefineEventVariables();
  void DefinePredefinedVariables();

  Host& host_;
  std::map<std::string, RuxVariable, std::less<>> variables_;
  const EventVariables event_ = DefineEventVariables();
};

}  // namespace lumarok::rux
