/*
 * Fills the command table with handlers that edit the document's From..Thru range, its track
 * selection and its current time. Handlers that change the range end in SetMarkedRange, which
 * stores both bounds and tells the views; the jumps set the time in the sequence and then have the
 * views poll it. Most handlers also record the change as an assignment that a script could make.
 * The rows keep a reference to the Shell, so it must outlive them.
 */
#include "app/shell/commands/position_commands.h"

#include <fmt/format.h>

#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

using enum CommandId;

void AddRow(Shell& shell, CommandId id, void (*run)(Shell&), When when = When::Always) {
  shell.commands.Add({id, when, [&shell, run] { run(shell); }});
}

// `value` is a tick, or the name that scripts have for it.
void RecordAssignment(const Shell& shell, const char* variable, const auto& value) {
  // Tick 480 for From becomes "(= From 480)", and a name gives "(= Thru End)".
  shell.recorder.RecordCommand(fmt::format("(= {} {})", variable, value));
}

// Empty when the box returns false; callers then neither change nor record anything.
std::optional<uint32_t> AskTime(Shell& shell, const QString& caption, uint32_t tick) {
  FieldDescriptor field = {.type = TY_TIME, .value = tick};
  if (!InputValueBox(shell, caption, "Time:", field)) return std::nullopt;
  return field.value;
}

// ---- Mark

void MarkFrom(Shell& shell, uint32_t tick) {
  RecordAssignment(shell, "From", tick);
  // Keeps From at or below Thru: with Thru at 960, a From of 480 gives 480..960, but 1920 pushes
  // Thru up to give 1920..1920.
  SetMarkedRange(shell, tick, std::max(tick, shell.document.thru));
}

// The mirror of MarkFrom, pulling From down when needed. It records nothing, so that the caller
// can choose between a tick and the name End.
void PullThruTo(Shell& shell, uint32_t tick) {
  SetMarkedRange(shell, std::min(tick, shell.document.from), tick);
}

void MarkThru(Shell& shell, uint32_t tick) {
  RecordAssignment(shell, "Thru", tick);
  PullThruTo(shell, tick);
}

// The Track view shows nothing finer than a measure.
bool MarksWholeMeasures(const Shell& shell) {
  const View* view = shell.views.ActiveView();
  return view && view->Kind().command == ViewTracks;
}

void MarkFromAtNow(Shell& shell) {
  const HSEQ song = shell.document.CurrentSequence();
  const uint32_t now = shell.document.Now();
  MarkFrom(shell, MarksWholeMeasures(shell) ? StartOfMeasureAt(song, now) : now);
}

void MarkThruAtNow(Shell& shell) {
  const HSEQ song = shell.document.CurrentSequence();
  const uint32_t now = shell.document.Now();
  // One tick short of the next measure, so that the range ends inside the measure of Now: if the
  // next one starts at 1920, Thru is 1919.
  MarkThru(shell, MarksWholeMeasures(shell) ? SEQTICKNEXTMEAS(song, now) - 1 : now);
}

void MarkWholeSong(Shell& shell) {
  SelectTracks(shell, Selection::Select, kAllTracks);
  RecordAssignment(shell, "From", 0);
  RecordAssignment(shell, "Thru", "End");
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams});
  SetMarkedRange(shell, 0, shell.document.End());
}

// Collapses the range to Now..Now rather than to 0. The flags are cleared before TrackParams goes
// out, so that listeners find the final selection.
void MarkNothing(Shell& shell) {
  const uint32_t now = shell.document.Now();
  SelectTracks(shell, Selection::Clear, kAllTracks);
  for (TrackEntry& track : shell.document.tracks) track.selected = false;  // The blank ones too.
  RecordAssignment(shell, "From", now);
  RecordAssignment(shell, "Thru", now);
  shell.views.BroadcastViewNotify({ChangeCode::TrackParams});
  SetMarkedRange(shell, now, now);
}

// ---- GoTo

void MoveNow(Shell& shell, uint32_t tick) {
  SEQSETNOW(shell.document.CurrentSequence(), tick);
  shell.views.PollNow();
}

// The place is worked out after the stop, which may rewind and may lengthen the song.
void AddJump(Shell& shell, CommandId id, uint32_t (*place)(const Document&),
             const char* script_name = nullptr) {
  // Without a script name, as for the two measure jumps, nothing is recorded. The name is kept as
  // a bare pointer, so it must be a literal or live as long as the row.
  shell.commands.Add({id, When::Always, [&shell, place, script_name] {
                        shell.transport.StopPlayback();
                        MoveNow(shell, place(shell.document));
                        if (script_name) RecordAssignment(shell, "Now", script_name);
                      }});
}

void GoToTypedTime(Shell& shell) {
  if (const auto tick = AskTime(shell, "Go To", shell.document.Now())) {
    MoveNow(shell, *tick);
    RecordAssignment(shell, "Now", *tick);
  }
}

void GoToBeginning(Shell& shell) {
  shell.transport.StopPlayback();
  SEQREWIND(shell.document.CurrentSequence());
  shell.views.PollNow();
  RecordAssignment(shell, "Now", 0);
}

}  // namespace

// Stores the bounds as given, so callers must keep From at or below Thru. The notice also makes
// the control bar move its loop points while its loop button is on.
void SetMarkedRange(Shell& shell, uint32_t from, uint32_t thru) {
  shell.document.from = from;
  shell.document.thru = thru;
  shell.views.BroadcastViewNotify({ChangeCode::Selection});
}

void AddMarkCommands(Shell& shell) {
  AddRow(shell, MarkFromValue, [](Shell& shell) {
    if (const auto tick = AskTime(shell, "From", shell.document.from)) MarkFrom(shell, *tick);
  });
  AddRow(shell, MarkThruValue, [](Shell& shell) {
    if (const auto tick = AskTime(shell, "Thru", shell.document.thru)) MarkThru(shell, *tick);
  });
  AddRow(shell, MarkFromNow, MarkFromAtNow);
  AddRow(shell, MarkThruNow, MarkThruAtNow);
  AddRow(shell, MarkFromStart, [](Shell& shell) { MarkFrom(shell, 0); });
  AddRow(shell, MarkThruEnd, [](Shell& shell) {
    // Recorded by name here, because MarkThru would record the tick.
    RecordAssignment(shell, "Thru", "End");
    PullThruTo(shell, shell.document.End());
  });
  AddRow(shell, SelectAll, MarkWholeSong);
  AddRow(shell, UnselectAll, MarkNothing);
}

void AddGotoCommands(Shell& shell) {
  AddRow(shell, GotoTime, GoToTypedTime, When::Stopped);
  AddRow(shell, GotoBeginning, GoToBeginning);
  AddJump(
      shell, GotoFrom, [](const Document& song) { return song.from; }, "From");
  AddJump(
      shell, GotoThru, [](const Document& song) { return song.thru; }, "Thru");
  AddJump(
      shell, GotoEnd, [](const Document& song) { return song.End(); }, "End");
  AddJump(shell, GotoPreviousMeasure,
          [](const Document& song) { return SEQTICKPREVMEAS(song.CurrentSequence(), song.Now()); });
  AddJump(shell, GotoNextMeasure,
          [](const Document& song) { return SEQTICKNEXTMEAS(song.CurrentSequence(), song.Now()); });
}

}  // namespace lumarok
