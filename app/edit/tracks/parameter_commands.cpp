/*
 * Turns a table with one row per track parameter into menu and script commands. Each of these runs
 * through SetParameter, which settles the track, gets the value from the script or from an input
 * box, calls the row's setter and then tells the views. Either way the value reaches the setter as
 * scripts count it. TrackSelect takes its arguments in the same order but changes the selection
 * instead of a parameter.
 */
#include <optional>

#include "app/edit/script_commands.h"
#include "app/edit/track_parameters.h"
#include "app/edit/tracks/track_commands.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// What a script may give.
enum class ScriptLimits { OfType, OfField };

struct TrackParameter {
  CommandId id;
  void (*set)(Shell& shell, int value, int track);  // Null for the name.
  const char* prompt = nullptr;                     // Without one, the menu command toggles.
  FieldDescriptor field;
  std::optional<ChangeCode> also_changed;
  // With OfField a script must keep to the range of `field`, less shown_offset. With OfType no
  // range from the table is applied.
  ScriptLimits script_limits = ScriptLimits::OfType;
  int shown_offset = 0;  // People count ports and channels from 1, and scripts from 0.
  When when = When::Always;
};

FieldDescriptor Field(FieldType type, int value, int min, int max) {
  return {kInputField, type, value, min, max};
}

std::vector<TrackParameter> TrackParameters() {
  const FieldDescriptor transposition = Field(TY_SEMITONES, 0, -kMaxDataByte, kMaxDataByte);
  const FieldDescriptor setting = Field(TY_INT, -1, -1, kMaxDataByte);
  using enum CommandId;
  return {
      {TrackName, nullptr, "Track Name:", Field(TY_STRING, 0, 0, kMaxStreamName + 1),
       ChangeCode::TrackName},
      {TrackActive, SetTrackActive},
      {.id = TrackArchive, .set = SetTrackArchive, .when = When::Stopped},
      {.id = TrackLoop,
       .set = SetTrackLoop,
       .prompt = "Number of Track Repetitions:",
       .field = Field(TY_INT, 1, 1, kEndlessLoop),
       .when = When::Stopped},
      {TrackTimePlus, SetTrackTimePlus, "Time Shift Amount:", Field(TY_RELTIME, 0, 0, 0)},
      {TrackKeyPlus, SetTrackKeyPlus, "Key (Pitch) Transposition:", transposition,
       ChangeCode::KeyOffset},
      {TrackVelPlus, SetTrackVelPlus, "Velocity Transposition:", transposition},
      {TrackPort, SetTrackPort, "Output Port:", Field(TY_UNSIGNED, 1, 1, kMaxPorts),
       ChangeCode::PortOrChannel, ScriptLimits::OfField, 1},
      {TrackChannel, SetTrackChannel,
       "Force to MIDI Channel (0 for no force):", Field(TY_UNSIGNED, 0, 0, kMidiChannels),
       ChangeCode::PortOrChannel, ScriptLimits::OfField, 1},
      {TrackPatch, SetTrackPatch, "Starting Patch Number (-1 for none):", setting, std::nullopt,
       ScriptLimits::OfField},
      {TrackVolume, SetTrackVolume, "Starting Volume Amount (-1 for none):", setting,
       ChangeCode::VolumeOrPan, ScriptLimits::OfField},
      {TrackPan, SetTrackPan, "Starting Pan Value (-1 for none, 64 for center):", setting,
       ChangeCode::VolumeOrPan, ScriptLimits::OfField},
  };
}

int EvalTrackArg(ScriptArguments& arguments, int index) {
  // kAllTracks is the lowest number allowed, so a script may also name it outright.
  return arguments.EvalIntArg(index, kAllTracks, kTrackCount - 1);
}

void EvalValueArg(ScriptArguments& arguments, const TrackParameter& parameter,
                  FieldDescriptor& field) {
  if (field.type == TY_STRING) {
    field.text = arguments.EvalStringArg(0);
  } else if (field.type == TY_RELTIME) {
    field.value = arguments.EvalLongArg(0);
  } else if (parameter.script_limits == ScriptLimits::OfField) {
    // The range is moved to the way scripts count. Ports shown as 1 to kMaxPorts become 0 to
    // kMaxPorts - 1, and channels shown as 0 to kMidiChannels become -1 to kMidiChannels - 1.
    field.value = arguments.EvalIntArg(0, field.min - parameter.shown_offset,
                                       field.max - parameter.shown_offset);
  } else {
    field.value = arguments.EvalIntArg(0);
  }
}

bool AskValue(Shell& shell, const TrackParameter& parameter, FieldDescriptor& field) {
  if (!parameter.prompt) {
    field.value = kToggle;
    return true;
  }
  if (!InputValueBox(shell, MenuCommandText(parameter.id), parameter.prompt, field)) return false;
  // Port 1 in the box goes on as 0, and channel 0, for no force, as -1. Rows without an offset are
  // unchanged.
  field.value -= parameter.shown_offset;
  return true;
}

CommandResult SetParameter(Shell& shell, const TrackParameter& parameter,
                           ScriptArguments& arguments) {
  if (arguments.Count() > 2) arguments.ErrNumArgsRUX();
  // The value is the first argument and the track the second. Without a track the command acts on
  // the current and selected ones.
  const int track = arguments.Count() == 2 ? EvalTrackArg(arguments, 1) : kAllTracks;
  // A copy, so that each run starts from the default in the row.
  FieldDescriptor field = parameter.field;
  if (!arguments.Interactive()) {
    EvalValueArg(arguments, parameter, field);
  } else if (!AskValue(shell, parameter, field)) {
    // The user cancelled, so nothing is recorded, set or broadcast.
    return {};
  }

  // The name's row has no setter because its value is text, which does not fit the common
  // signature.
  if (parameter.set) {
    parameter.set(shell, field.value, track);
  } else {
    SetTrackName(shell, field.text, track);
  }
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams});
  // Like the notice before it, this one names no track, since several may have changed.
  if (parameter.also_changed) shell.views.BroadcastViewNotify({*parameter.also_changed});
  return {};
}

}  // namespace

void AddTrackParameterCommands(Shell& shell) {
  for (const TrackParameter& parameter : TrackParameters()) {
    // The row is captured by value because the table is a temporary that ends with the loop, while
    // the command lives on. The shell is held by reference and must outlive the command.
    shell.commands.Add({parameter.id, parameter.when, [&shell, parameter](ScriptArguments& given) {
                          return SetParameter(shell, parameter, given);
                        }});
  }
}

CommandResult TrackSelect(Editor& editor, ScriptArguments& arguments) {
  if (arguments.Count() != 2) arguments.ErrNumArgsRUX();
  const int track = EvalTrackArg(arguments, 1);
  const auto how = static_cast<Selection>(arguments.EvalIntArg(0));
  // The cast accepts any number, so the range is tested here. One outside it selects nothing,
  // though the views are still told.
  if (how >= Selection::Toggle && how <= Selection::Select) SelectTracks(editor.shell, how, track);
  editor.shell.views.BroadcastViewNotify({ChangeCode::TrackParams});
  return {};
}

}  // namespace lumarok
