/*
 * Copies the current track's events, its parameters or both to another track. The dialog or a
 * script fills in the fields, and Run turns them into the arguments of CloneTrack. Cloning events
 * gives the target a whole new stream, while cloning parameters alone writes into the stream it
 * has, or into a new one if it is blank. The views are told last, when the table and the stream
 * agree.
 */
#include <algorithm>

#include "app/edit/tracks/destroy_stream.h"
#include "app/edit/tracks/track_commands.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

bool HasEvents(const Document& document, int track) {
  return SEQSTREAMLEN(document.StreamOf(track)) > 0;
}

bool CloneEvents(Shell& shell, HSTREAM source, bool parameters, int target) {
  const WaitCursor wait;
  // The clone is made before the target's old stream is destroyed, so that a failure leaves the
  // target as it was.
  const HSTREAM clone = SEQCLONESTREAM(shell.document.CurrentSequence(), source, parameters);
  if (!clone) return false;
  DestroyTrackStream(shell, target);
  shell.document.tracks[target].stream = clone;
  return true;
}

// The target keeps its events.
bool CloneParameters(Document& document, HSTREAM source, int target) {
  return SEQCLONESTREAMPARAMS(document.EnsureStream(target), source);
}

void CloneTrack(Shell& shell, bool events, bool parameters, int target) {
  Document& document = shell.document;
  if (!events && !parameters) return;
  // The old stream is about to be replaced, so it must hold no events. This also keeps a track
  // from being replaced by its own clone: Run asks for events only when the current track has
  // some, and the target is then nonempty.
  if (events && HasEvents(document, target)) {
    return ErrorBox("Cannot clone events to a nonempty track.");
  }
  const HSTREAM source = document.StreamOf(document.current_track);
  const bool cloned = events ? CloneEvents(shell, source, parameters, target)
                             : CloneParameters(document, source, target);
  if (!cloned) return ErrorBoxId(StringId::OutOfMemory);

  // Written after either kind of cloning, so that the stream carries the number of the row it is
  // in.
  SEQSETSTREAMPARAM(document.StreamOf(target), StreamTrackNumber, target);
  if (parameters) {
    shell.views.BroadcastViewNotify({ChangeCode::PortOrChannel, target});
    shell.views.BroadcastViewNotify({ChangeCode::VolumeOrPan, target});
  }
  shell.views.BroadcastViewNotify({ChangeCode::Events, target});
}

// The next track without events, or else the last.
int ProposedTarget(const Document& document) {
  int track = document.current_track + 1;
  while (HasEvents(document, track)) ++track;
  return std::min(track, kTrackCount - 1);
}

bool Ask(Editor& editor, Fields& fields) {
  const Document& document = editor.shell.document;
  // For a source without events the box starts unchecked. Run ignores the box in that case, so a
  // script that sets it clones no events either.
  fields.At(kCloneEventsCheck).value = HasEvents(document, document.current_track);
  fields.At(kCloneParametersCheck).value = true;
  // The field counts tracks from 1 and the table from 0: index 4 is shown as 5, and Run takes the
  // 1 off again.
  fields.At(kCloneTargetField).value = ProposedTarget(document) + 1;

  ParamDialog dialog(editor.shell, "CLONE", "Clone", fields.table);
  Form what = dialog.Body().Group("What to Clone");
  what.Check("&Events", kCloneEventsCheck);
  what.Check("&Parameters", kCloneParametersCheck);
  dialog.Body().Edit("&To Track:", kCloneTargetField);
  return dialog.RunParamDialog();
}

void Check(const Fields& fields, ScriptArguments& arguments) {
  fields.Require(arguments, kCloneTargetField, 1, kTrackCount);
}

bool HasSource(const Editor& editor) {
  return editor.shell.document.StreamOf(editor.shell.document.current_track) != 0;
}

CommandResult Run(Editor& editor, const Fields& fields) {
  const Document& document = editor.shell.document;
  CloneTrack(editor.shell, fields[kCloneEventsCheck] && HasEvents(document, document.current_track),
             fields[kCloneParametersCheck] != 0, fields[kCloneTargetField] - 1);
  return {};
}

}  // namespace

FieldCommand TrackClone() {
  return {.id = CommandId::TrackClone,
          .name = "TrackClone",
          .fields = {{kCloneEventsCheck, TY_CHECK},
                     {kCloneParametersCheck, TY_CHECK},
                     {kCloneTargetField, TY_INT, 1, 1, kTrackCount}},
          .ask = Ask,
          .run = Run,
          .check = Check,
          .available = HasSource};
}

}  // namespace lumarok
