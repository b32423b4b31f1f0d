/*
 * Asks for the five values of a note in a dialog and makes a new event from them, without touching
 * the song.
 */
#include "app/noteviews/note_parameters_dialog.h"

#include <array>

#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"

namespace lumarok {

std::optional<EventRecord> RunNoteParametersDialog(Shell& shell, View& owner,
                                                   const EventRecord& note, int key_signature) {
  // The results are read back from these descriptors, and the unpacking at the end goes by their
  // order, so the two must change together.
  auto fields = std::to_array<FieldDescriptor>({
      {kNoteTimeField, TY_MBT, note.Time()},
      {kNotePitchField, TY_PITCH, note.data1, key_signature, kMaxDataByte},
      {kNoteVelocityField, TY_INT, note.data2, 0, kMaxDataByte},
      {kNoteDurationField, TY_DURATION, note.duration},
      {kNoteChannelField, TY_INT, note.Channel() + 1, 1, kMidiChannels},
  });
  shell.help.SetHelpContext(HelpFor(owner.Kind().command));
  ParamDialog dialog(shell, "NOTEPARAMS", "Note Parameters", fields, &owner);
  Form body = dialog.Body();
  body.Edit("&Time:", kNoteTimeField);
  body.Edit("&Pitch:", kNotePitchField);
  body.Edit("&Velocity:", kNoteVelocityField);
  body.Edit("&Duration:", kNoteDurationField);
  body.Edit("&Channel:", kNoteChannelField);
  dialog.on_ok = [&] {
    // The time field is given no limit above, so it is checked here.
    if (dialog.ReadDialogField(kNoteTimeField).value_or(0) <= kMaxTime) return true;
    ShowValueError(fields.front());
    dialog.FocusField(kNoteTimeField);
    return false;
  };
  if (!dialog.RunParamDialog() || owner.IsClosed()) return std::nullopt;

  const auto& [time, pitch, velocity, duration, channel] = fields;
  // Channels count from 1 in the dialog and from 0 in the event: 10 is stored as 9.
  return EventRecord::Make(time.value, StatusByte(EventKind::Note, channel.value - 1), pitch.value,
                           velocity.value, duration.value);
}

}  // namespace lumarok
