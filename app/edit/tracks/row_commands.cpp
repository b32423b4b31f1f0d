/*
 * Adds the commands that delete, clear, insert or take out whole tracks. Killing and wiping act on
 * the current and selected tracks after a confirmation and leave the rows where they are.
 * Inserting and deleting act at the current track and move the rows behind it, which changes track
 * numbers.
 */
#include "app/edit/tracks/destroy_stream.h"
#include "app/edit/tracks/shift_rows.h"
#include "app/edit/tracks/track_commands.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

bool ConfirmLoss(const Document& document, const QString& question) {
  MessageBeep();
  return AskOkCancel(question.arg(CountSelection(document)) + "\nCannot Undo later!",
                     {.icon = BoxIcon::Stop});
}

void KillTracks(Editor& editor) {
  Shell& shell = editor.shell;
  if (!ConfirmLoss(shell.document, "Delete the %1 selected track(s)?")) return;
  const WaitCursor wait;
  for (int track = 0; track < kTrackCount; ++track) {
    if (!shell.document.IsCurrentOrSelected(track)) continue;
    // DestroyTrackStream leaves this flag alone. It is cleared before either notice, so that the
    // views find the track already unselected.
    shell.document.tracks[track].selected = false;
    if (shell.document.StreamOf(track)) {
      DestroyTrackStream(shell, track);
    } else {
      // A blank track has no stream whose end would be announced, so its lost selection gets a
      // notice of its own.
      shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
    }
  }
}

void WipeTracks(Editor& editor) {
  const Document& document = editor.shell.document;
  if (!ConfirmLoss(document, "Clear all events from the %1 selected track(s)?")) return;
  for (const int track : document.TracksToEdit())
    DeleteEvents(document.StreamOf(track), 0, kMaxTime);
  editor.shell.views.BroadcastViewNotify({ChangeCode::Events});
}

void ShiftTracks(Editor& editor, int shift) {
  Document& document = editor.shell.document;
  editor.undo.Discard();  // It knows tracks by their numbers.
  ShiftRows(document.tracks, document.current_track, shift);
  // The streams have moved to other rows, so they are numbered again before the views hear of the
  // shift.
  document.NumberStreams();
  editor.shell.views.BroadcastViewNotify(
      {.code = ChangeCode::TracksShifted, .track = document.current_track, .shift = shift});
}

void InsertTrack(Editor& editor) {
  // Opening a row pushes the last one off the table. While that one holds a stream, the command
  // only beeps.
  if (editor.shell.document.tracks.back().stream) return MessageBeep();
  ShiftTracks(editor, +1);
}

void DeleteTrack(Editor& editor) {
  const int track = editor.shell.document.current_track;
  if (editor.shell.document.StreamOf(track) && !editor.undo.AskToGoOnWithoutUndo()) return;
  // This must come before the shift, which overwrites the row and would lose the handle.
  DestroyTrackStream(editor.shell, track);
  ShiftTracks(editor, -1);
}

}  // namespace

void AddTrackRowCommands(Editor& editor) {
  const auto add = [&editor](CommandId id, void (*run)(Editor&)) {
    editor.shell.commands.Add({id, When::Stopped, [&editor, run] { run(editor); }});
  };
  add(CommandId::TrackKill, KillTracks);
  add(CommandId::TrackWipe, WipeTracks);
  add(CommandId::InsertTrack, InsertTrack);
  add(CommandId::DeleteTrack, DeleteTrack);
}

}  // namespace lumarok
