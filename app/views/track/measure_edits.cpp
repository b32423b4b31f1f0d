/*
 * Carries out edits on whole measures and on the marked block: insert, delete, and move or copy by
 * dragging. Inserting and deleting share one loop over the tracks to edit, with one undo step and
 * one notification at the end. A drop goes through the scrap buffer and then moves the range, the
 * selection flags, the current track and Now to the new place. From equal to Thru means that no
 * range is marked.
 */
#include "app/views/track/measure_edits.h"

#include <algorithm>

#include "app/edit/editor.h"
#include "app/edit/event_edits.h"
#include "app/edit/tracks/destroy_stream.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/progress.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/view/view_manager.h"
#include "app/views/measure_span.h"

namespace lumarok {
namespace {

// Without a range, the measure of Now.
MeasureSpan MarkedMeasures(const Document& document) {
  const HSEQ sequence = document.CurrentSequence();
  const bool marked = document.from != document.thru;
  return SpanOfMeasures(sequence, SEQTICK2MEAS(sequence, marked ? document.from : document.Now()),
                        SEQTICK2MEAS(sequence, marked ? document.thru : document.Now()));
}

// The undo step is prepared before the first stream is touched, and if that is refused nothing is
// edited. Views hear of the change once, after the last track.
void EditEachTrack(Editor& editor, const QString& name, const std::function<void(HSTREAM)>& edit) {
  if (!editor.undo.PrepareUndo(UndoFlags::SelectedTracks, name)) return;
  Shell& shell = editor.shell;
  const std::vector<int> tracks = shell.document.TracksToEdit();
  ProgressBox progress(shell, name);
  for (size_t done = 0; done < tracks.size(); ++done) {
    progress.ProgressUpdate(done, tracks.size());
    edit(shell.document.StreamOf(tracks[done]));
  }
  shell.views.BroadcastViewNotify({ChangeCode::Events});
}

void InsertMeasures(Editor& editor) {
  const Document& document = editor.shell.document;
  const MeasureSpan span = MarkedMeasures(document);
  // A track that ends before the insertion point has nothing to push and cannot overflow.
  const auto overflows = [&](int track) {
    const uint32_t last = SEQSTREAMDUR(document.StreamOf(track));
    return last >= span.from && last + span.Length() > kMaxTime;
  };
  // Every track is checked before the first is changed, so a refusal leaves all of them as they
  // were.
  if (std::ranges::any_of(document.TracksToEdit(), overflows)) return MessageBeep();
  EditEachTrack(editor, "Insert measures",
                [&](HSTREAM stream) { SEQDISPLACELATER(stream, span.from, span.Length()); });
}

void DeleteMeasures(Editor& editor) {
  const MeasureSpan span = MarkedMeasures(editor.shell.document);
  const Answer close_gap =
      AskYesNoCancel("Delete hole, too?", {.help = HelpFor(CommandId::ViewTracks)});
  if (close_gap == Answer::Cancel) return;
  EditEachTrack(editor, "Delete measures", [&](HSTREAM stream) {
    DeleteEvents(stream, span.from, span.thru);
    // Thru is the last tick inside the span, so the shift begins one after it. For 1920 to 3839
    // with a length of 1920, an event at 3840 lands on 1920.
    if (close_gap == Answer::Yes) SEQDISPLACEEARLIER(stream, span.thru + 1, span.Length());
  });
}

// Distance from the first current or selected track to the drop track: with the first at 3, a drop
// on 5 gives 2 and a drop on 1 gives -2. The search relies on there being such a track.
int TrackOffset(const Document& document, const BlockDrop& drop) {
  int first = 0;
  while (!document.IsCurrentOrSelected(first)) ++first;
  return drop.track - first;
}

// Where Thru will lie after the drop: a block from 0 to 1919 dropped at 3840 ends at 5759. The sum
// is made in 64 bits so that it cannot wrap before it is compared with the limit.
int64_t LastTickAfter(const Document& document, const BlockDrop& drop) {
  return int64_t{drop.tick} + document.thru - document.from;
}

bool CarryBlock(Editor& editor, const BlockDrop& drop, PasteMode mode, const QString& name) {
  const Document& document = editor.shell.document;
  const CopyRequest block = {document.from, document.thru};
  // DropBlock has prepared the undo step already, and the single broadcast below stands for both
  // halves, so the scrap buffer does neither.
  const ScrapControl control = {.name = name, .undo = false, .broadcast = false};
  const bool taken = drop.copy ? editor.scrap.CopyToScrap(block, control)
                               : editor.scrap.CutToScrap(block, control);
  if (!taken || !editor.scrap.ScrapHasData()) return false;
  const bool pasted = editor.scrap.PasteFromScrap(
      {.to = drop.tick, .mode = mode, .track_offset = TrackOffset(document, drop)}, control);
  editor.shell.views.BroadcastViewNotify({ChangeCode::Events});
  return pasted;
}

// Must run while the selection flags still name the source tracks. A source track that received
// pasted events is not empty and so survives.
void DestroyEmptiedTracks(Shell& shell) {
  for (const int track : shell.document.TracksToEdit()) {
    if (SEQSTREAMLEN(shell.document.StreamOf(track)) == 0) DestroyTrackStream(shell, track);
  }
}

// Reads from a copy, because shifting in place would overwrite flags still to be read. With offset
// 2, track 5 takes the flag of track 3, tracks 0 and 1 are cleared, and flags shifted past either
// end are dropped.
void MoveSelectedFlags(TrackTable& tracks, int offset) {
  const TrackTable before = tracks;
  for (int track = 0; track < kTrackCount; ++track) {
    const int source = track - offset;
    tracks[track].selected = source >= 0 && source < kTrackCount && before[source].selected;
  }
}

}  // namespace

void AddMeasureCommands(Editor& editor) {
  CommandTable& commands = editor.shell.commands;
  commands.Add({CommandId::InsertMeasures, When::Stopped, [&editor] { InsertMeasures(editor); }});
  commands.Add({CommandId::DeleteMeasures, When::Stopped, [&editor] { DeleteMeasures(editor); }});
}

bool BlockFits(const Document& document, const BlockDrop& drop) {
  // Comes first because this limit holds for moves and copies alike.
  if (LastTickAfter(document, drop) > kMaxTime) return false;
  const std::vector<int> tracks = document.TracksToEdit();
  return drop.copy || tracks.empty() || tracks.back() + TrackOffset(document, drop) < kTrackCount;
}

void DropBlock(Editor& editor, const BlockDrop& drop, PasteMode mode) {
  using enum UndoFlags;
  Shell& shell = editor.shell;
  Document& document = shell.document;
  // Taken once, before the flags and the current track change, since it is worked out from both.
  const int offset = TrackOffset(document, drop);
  const QString name = drop.copy ? "Drag Copy" : "Drag Move";
  // On the same tracks only their contents change. With an offset, other tracks are written to,
  // and the selection and current track move as well.
  const UndoFlags tracks = offset == 0 ? SelectedTracks : AllTracks | Selection | CurrentTrack;
  if (!editor.undo.PrepareUndo(tracks | FromAndThru | Now, name)) return;

  if (!CarryBlock(editor, drop, mode, name)) {
    editor.undo.Discard();
  } else if (!drop.copy && offset != 0) {
    DestroyEmptiedTracks(shell);
  }
  // Thru has to be set before From, because LastTickAfter still needs the old From.
  document.thru = LastTickAfter(document, drop);
  document.from = drop.tick;
  MoveSelectedFlags(document.tracks, offset);
  SetCurrentTrack(shell, drop.track);
  shell.views.BroadcastViewNotify({ChangeCode::Selection});
  SEQSETNOW(document.CurrentSequence(), drop.tick);
}

}  // namespace lumarok
