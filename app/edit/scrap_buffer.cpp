/*
 * Runs the clip buffer's copies, cuts and pastes, together with their undo steps, progress, error
 * messages and view notices. A request is first trimmed to what the song allows, then undo is
 * prepared, and then the work is handed to CopyMaterial, RemoveMaterial or Pasting. scrap_ holds
 * the material, and offer_ shows it on the system clipboard and must go before it. The undo of a
 * cut may paste from scrap_, so the buffer's content and the undo step depend on each other.
 */
#include "app/edit/scrap_buffer.h"

#include <algorithm>
#include <new>

#include "app/edit/editor.h"
#include "app/edit/scrap/clipboard_offer.h"
#include "app/edit/scrap/copying.h"
#include "app/edit/scrap/pasting.h"
#include "app/edit/tally.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// What of the request the song allows.
CopyRequest Feasible(CopyRequest request, HSEQ song) {
  request.from = std::min(request.from, kMaxTime);
  // The lower bound is the trimmed from, so a thru that lies before it gives a range of one tick.
  request.thru = std::clamp(request.thru, request.from, kMaxTime);
  request.material.meters &= CoversWholeMeasures(song, request.from, request.thru);
  return request;
}

UndoFlags WithMaps(UndoFlags flags, const Material& material) {
  if (material.tempos) flags = flags | UndoFlags::Tempos;
  if (material.meters) flags = flags | UndoFlags::Meters;
  if (material.markers) flags = flags | UndoFlags::Markers;
  return flags;
}

// Turns a plain condition into the choice that Tally takes.
ProgressBox::Cancel CancelIf(bool allowed) {
  return allowed ? ProgressBox::Cancel::Allowed : ProgressBox::Cancel::No;
}

}  // namespace

ScrapBuffer::ScrapBuffer(Editor& editor) : editor_(editor) {}

ScrapBuffer::~ScrapBuffer() = default;

bool ScrapBuffer::CopyToScrap(const CopyRequest& request, const ScrapControl& control) {
  if (!request.material.Any()) return false;
  // The undo step of a Cut would paste back what is about to be replaced.
  if (control.undo) editor_.undo.Discard();
  return Fill(Feasible(request, editor_.shell.document.CurrentSequence()), control.name, true);
}

bool ScrapBuffer::CutToScrap(const CopyRequest& request, const ScrapControl& control) {
  // Filtered events leave others behind in the range, so there is no empty hole to close.
  if (!request.material.Any() || (request.use_filter && request.delete_hole)) return false;
  const CopyRequest cut = Feasible(request, editor_.shell.document.CurrentSequence());
  // Undo has to be prepared while the song still holds what is about to go.
  if (control.undo && !PrepareCutUndo(cut, control.name)) return false;

  // Copying comes first because it can fail without having touched the song. Unlike a plain copy,
  // it cannot be cancelled.
  const bool copied = Fill(cut, control.name, false);
  // Closing a hole moves the later entries of the maps, even when it held none.
  if (copied && (ScrapHasData() || cut.delete_hole)) {
    RemoveMaterial(editor_, cut);
  } else {
    // Nothing was removed, so the step prepared above has nothing to undo.
    editor_.undo.Discard();
  }
  if (copied && control.broadcast) Broadcast(cut.material);
  return copied;
}

// Empties the buffer first, so a cancelled or failed copy leaves it empty rather than with the old
// content. True with an empty buffer means that the copy ran but yielded no scrap.
bool ScrapBuffer::Fill(const CopyRequest& request, const QString& name, bool may_cancel) {
  EmptyScrapBuffer();
  const int64_t events = request.material.events
                             ? CountSelection(editor_.shell.document, request.from, request.thru)
                             : 0;
  try {
    const WaitCursor wait;
    // The total is the events in the range plus one for each chosen map, in line with how
    // CopyMaterial counts.
    Tally tally(editor_.shell, name, events + request.material.MapCount(), CancelIf(may_cancel));
    scrap_ = CopyMaterial(editor_, request, tally);
  } catch (const Tally::Cancelled&) {
    return false;
  } catch (const std::bad_alloc&) {
    ErrorBoxId(StringId::OutOfMemory);
    return false;
  }
  if (scrap_) offer_ = std::make_unique<ClipboardOffer>(*this);
  return true;
}

// Events are pasted back. What a paste would not restore exactly is saved instead: the maps, and
// the order of filtered events among the others of their time.
bool ScrapBuffer::PrepareCutUndo(const CopyRequest& request, const QString& name) {
  const bool saves_tracks = request.material.events && request.use_filter;
  const bool pastes_back = request.material.events && !saves_tracks;
  // Slide opens the closed hole again. Where the hole was left open, Blend puts the events back
  // without moving others.
  const PasteRequest back{.to = request.from,
                          .mode = request.delete_hole ? PasteMode::Slide : PasteMode::Blend};
  return editor_.undo.PrepareRepaste(
      WithMaps(saves_tracks ? UndoFlags::SelectedTracks : UndoFlags::NoTracks, request.material),
      name,
      [=, this] { return !pastes_back || PasteFromScrap(back, {.name = "Undo", .undo = false}); });
}

bool ScrapBuffer::PasteFromScrap(const PasteRequest& wanted, const ScrapControl& control) {
  if (!ScrapHasData() || !wanted.material.Any()) return false;
  Document& document = editor_.shell.document;
  // Must come before Pasting is made and asked whether it fits, since its sums mix the scrap's
  // length with times of the song.
  MatchSongPpq();
  PasteRequest request = wanted;
  // Dropped before the request is copied into Pasting, so the undo flags, the tally's total and
  // the notices leave meters out as well.
  request.material.meters &=
      scrap_->measures > 0 && IsMeasureStart(document.CurrentSequence(), request.to);

  Pasting pasting(document, *scrap_, request);
  if (!pasting.Fits()) {
    ErrorBox("The song would become too long.\n\nNothing pasted.");
    return false;
  }
  if (control.undo && !PreparePasteUndo(request, control.name)) return false;

  bool complete = true;
  try {
    const WaitCursor wait;
    Tally tally(editor_.shell, control.name, pasting.Work(),
                CancelIf(editor_.undo.IsUndoAvailable()));
    pasting.Run(tally);
  } catch (const Tally::Cancelled&) {
    editor_.undo.PerformUndo();
    editor_.undo.Discard();
    return false;
  } catch (const std::bad_alloc&) {
    ErrorBoxId(StringId::OutOfMemory);
    // What was pasted before memory ran out stays in the song, so the views are still told. The
    // caller gets false.
    complete = false;
  }
  if (control.broadcast) Broadcast(request.material);
  return complete;
}

bool ScrapBuffer::PreparePasteUndo(const PasteRequest& request, const QString& name) {
  // Later lines override earlier ones: a single target track replaces the choice made by the
  // offset, and a paste without events saves no tracks at all.
  UndoFlags tracks = request.track_offset == 0 ? UndoFlags::ScrapTracks : UndoFlags::AllTracks;
  if (request.one_track) tracks = UndoFlags::OneTrack;
  if (!request.material.events) tracks = UndoFlags::NoTracks;
  return editor_.undo.PrepareUndo(WithMaps(tracks, request.material), name,
                                  request.one_track.value_or(0));
}

void ScrapBuffer::MatchSongPpq() {
  Shell& shell = editor_.shell;
  if (SEQGETPPQ(scrap_->sequence) == shell.document.Ppq()) return;
  const WaitCursor wait;
  shell.status.MsgLine("Converting Scrap buffer PPQ to match main work...");
  SetPpq(shell.document.Ppq());
  shell.status.MsgLine();
}

void ScrapBuffer::Broadcast(const Material& material) {
  ViewManager& views = editor_.shell.views;
  if (material.events) views.BroadcastViewNotify({ChangeCode::Events});
  if (material.tempos) views.BroadcastViewNotify({ChangeCode::Tempos});
  if (material.meters) views.BroadcastViewNotify({ChangeCode::Meters});
  if (material.markers) views.BroadcastViewNotify({ChangeCode::Markers});
}

void ScrapBuffer::EmptyScrapBuffer() {
  // The clipboard's data object reads from this buffer, so it is withdrawn while the scrap still
  // exists.
  offer_.reset();
  scrap_.reset();
}

// Takes over the given song as the new content; 0 just empties the buffer. This path makes no
// clipboard offer.
void ScrapBuffer::Replace(HSEQ song) {
  EmptyScrapBuffer();
  if (!song) return;
  const uint32_t end = SEQGETEND(song);
  // An end that falls exactly on a measure's start does not open that measure. If it is the start
  // of measure 4 the result is 3, and an end inside measure 3 gives 3 too.
  const uint16_t measures = SEQTICK2MEAS(song, end) - IsMeasureStart(song, end);
  scrap_ = std::make_unique<Scrap>(
      Scrap{.sequence = OwnedSequence(song), .length = end, .measures = measures});
  for (const HSTREAM stream : StreamsOf(song)) {
    const int track = SEQGETSTREAMPARAM(stream, StreamTrackNumber);
    // When two streams carry the same track number, the first one keeps the slot.
    if (track < kTrackCount) scrap_->slots.try_emplace(track, stream);
  }
}

HSEQ ScrapBuffer::AsSong() const {
  if (!scrap_) return 0;
  // The map's keys decide the track numbers, so they are written into the streams before the
  // sequence is handed out, for instance to be saved for the clipboard.
  for (const auto& [track, slot] : scrap_->slots) SEQSETSTREAMPARAM(slot, StreamTrackNumber, track);
  return scrap_->sequence;
}

void ScrapBuffer::SetPpq(uint16_t ppq) {
  if (!scrap_) return;
  // The length must be converted first, while the sequence still tells its old resolution. Going
  // from 120 to 480, a length of 960 becomes 3840. The number of measures does not depend on the
  // resolution.
  scrap_->length = SEQRESCALETIME(scrap_->length, SEQGETPPQ(scrap_->sequence), ppq);
  SEQSETPPQ(scrap_->sequence, ppq);
}

}  // namespace lumarok
