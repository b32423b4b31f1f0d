/*
 * Runs one session of step recording: a take collects the chords while the dialog is open, and
 * goes into the track only if the user keeps it.
 */
#include "app/edit/step_record/step_record.h"

#include "app/edit/step_record/step_record_dialog.h"
#include "app/edit/step_record/step_settings.h"
#include "app/edit/step_record/step_take.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

void RunStepRecord(Shell& shell, StepSettings& settings) {
  const int track = shell.document.current_track;
  const uint32_t now = shell.document.Now();
  StepTake take(shell);
  if (!take.IsRecording()) return ErrorBoxId(StringId::OutOfMemory);

  const bool keep = RunStepRecordDialog(shell, settings, take);
  // The dialog moves the now time with each step, so it is put back whether the take is kept or
  // not.
  SEQSETNOW(shell.document.CurrentSequence(), now);
  if (!keep) return;
  if (!take.KeepIn(track)) return ErrorBoxId(StringId::OutOfMemory);
  shell.views.BroadcastViewNotify({ChangeCode::Events, track});
}

}  // namespace

void AddStepRecordCommand(Shell& shell) {
  // The settings live in the lambda, so they last from one session to the next.
  shell.commands.Add(
      {CommandId::StepRecord, When::Stopped,
       [&shell, settings = StepSettings()]() mutable { RunStepRecord(shell, settings); }});
}

}  // namespace lumarok
