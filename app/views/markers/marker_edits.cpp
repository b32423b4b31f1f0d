/*
 * Changes the song's markers through the engine and announces each successful change with the tick
 * it concerns. Markers are addressed by index, and an index holds only until the next sort or
 * delete, which decides the order of the steps here. MarkerSorter listens for as long as it lives
 * and sorts again when tempo or timebase changes.
 */
#include "app/views/markers/marker_edits.h"

#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/view/view_manager.h"
#include "app/views/markers/marker_dialog.h"

namespace lumarok {
namespace {

void AnnounceMarkerAt(Shell& shell, uint32_t tick) {
  shell.views.BroadcastViewNotify({.code = ChangeCode::Markers, .tick = tick});
}

}  // namespace

uint32_t FirstMarkerFrom(HSEQ sequence, uint32_t tick) {
  // Tick 0 is handled apart because tick - 1 would wrap around. With markers at 0, 480 and 480, a
  // search for 479 that gives index 0 finds a marker before 480, so the answer is 1, the first of
  // the equal pair.
  const uint32_t index = tick == 0 ? 0 : SEQMARKERFORTIME(sequence, tick - 1);
  const std::optional<Marker> marker = MarkerAt(sequence, index);
  return marker && marker->tick < tick ? index + 1 : index;
}

std::optional<uint32_t> FirstMarkerInMeasure(HSEQ sequence, int measure) {
  const uint32_t index = FirstMarkerFrom(sequence, MeasureStart(sequence, measure));
  const std::optional<Marker> marker = MarkerAt(sequence, index);
  // The first marker from the measure's start may lie in a later measure.
  if (!marker || SEQTICK2MEAS(sequence, marker->tick) != measure) return std::nullopt;
  return index;
}

bool InsertMarker(Shell& shell, const Marker& marker) {
  const HSEQ sequence = shell.document.CurrentSequence();
  if (!SEQINSMARKER(sequence, marker.name.c_str(), marker.tick, marker.locked)) return false;
  AnnounceMarkerAt(shell, marker.tick);
  return true;
}

void MoveMarker(Shell& shell, uint32_t index, uint32_t tick, bool locked) {
  const HSEQ sequence = shell.document.CurrentSequence();
  SEQSETMARKERTIME(sequence, index, tick, locked);
  // After this the index may belong to another marker.
  SEQSORTMARKERS(sequence, 0, 0);
  AnnounceMarkerAt(shell, tick);
}

void DeleteMarker(Shell& shell, uint32_t index) {
  const HSEQ sequence = shell.document.CurrentSequence();
  const std::optional<Marker> marker = MarkerAt(sequence, index);
  // The tick comes from the copy read before the delete.
  if (marker && SEQDELMARKER(sequence, index)) AnnounceMarkerAt(shell, marker->tick);
}

void EditMarker(Shell& shell, QWidget* owner, uint32_t index) {
  const HSEQ sequence = shell.document.CurrentSequence();
  std::optional<Marker> marker = MarkerAt(sequence, index);
  if (!marker || !RunMarkerDialog(shell, owner, *marker)) return;
  // The name goes first, while the index still means this marker; MoveMarker sorts.
  SEQSETMARKERNAME(sequence, index, marker->name.c_str());
  MoveMarker(shell, index, marker->tick, marker->locked);
}

MarkerSorter::MarkerSorter(Shell& shell) : shell_(shell) {
  shell_.views.AddListener(*this);
}

MarkerSorter::~MarkerSorter() {
  shell_.views.RemoveListener(*this);
}

void MarkerSorter::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::Tempos || change.code == ChangeCode::Timebase) {
    SEQSORTMARKERS(shell_.document.CurrentSequence(), 0, 0);
  }
}

}  // namespace lumarok
