/*
 * Finds, measures, builds and replaces notes for the staff's editing gestures. A hit remembers an
 * event and its index, but the stream may change meanwhile, so LocateNote settles the index again
 * before ReplaceNote deletes anything. ReplaceNote may close the view, so callers should have
 * nothing left to do with it afterwards.
 */
#include "app/noteviews/staff/editing/note_edits.h"

#include <algorithm>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/view/view_manager.h"

namespace lumarok::staff {

std::optional<uint32_t> LocateNote(const Score& score, const StaffHit& hit) {
  const HSTREAM stream = score.StreamOfStaff(hit.staff);
  const uint32_t index = hit.head.note.event_index;
  // The remembered index is tried first, and the stream is searched only when another event is
  // there now.
  return EventAt(stream, index) == hit.event ? index : FindEvent(stream, hit.event);
}

void AdoptNoteAsInsertValue(StaffViewState& state, int staff, const EventRecord& note) {
  const HSTREAM stream = state.score.StreamOfStaff(staff);
  const std::optional<uint32_t> index = FindEvent(stream, note);
  int units = 0;
  bool is_triplet = false;
  for (const Notehead& head : state.engraving.heads) {
    // Streams are compared, not staff numbers, because one track can have its heads on several
    // staves. If the note was not found, no head matches and the units stay 0.
    if (head.note.event_index != index || state.score.StreamOfStaff(head.staff) != stream) continue;
    if (units == 0) is_triplet = head.base == kTripletBase;
    units += head.value;
  }
  if (units == 0) {  // It has been moved out of sight.
    const Grid grid = state.score.Resolution();
    // At least one quantum, so a very short note does not end up with 0 units.
    units = std::max(grid.ToUnits(note.duration), grid.QuantumUnits());
  }
  state.insert.Adopt(note, units, is_triplet);
}

std::vector<EventRecord> NotesToInsert(const StaffViewState& state, const StaffHit& place) {
  const InsertValue& insert = state.insert;
  const Grid grid = state.score.Resolution();
  const bool starts_triplet =
      insert.triplet && (grid.ToUnits(place.offset) & (2 * insert.units - 1)) == 0;
  const int distance = insert.units * grid.UnitTicks() * kPlainBase / kTripletBase;

  std::vector<EventRecord> notes;
  for (int i = 0; i < (starts_triplet ? kTripletNotes : 1); ++i) {
    const uint32_t time = place.time + i * distance;
    if (time <= kMaxTime) notes.push_back(insert.NoteAt(time, place.key));
  }
  return notes;
}

bool ReplaceNote(Shell& shell, View& view, const Score& score, const StaffHit* old, int staff,
                 const std::vector<EventRecord>& notes) {
  const int track = score.staves.TrackOfStaff(staff).track;
  if (old) {
    const std::optional<uint32_t> index = LocateNote(score, *old);
    if (!index) return false;
    DeleteEventAt(score.StreamOfStaff(old->staff), *index);
  }
  const HSTREAM stream = shell.document.EnsureStream(track);
  const bool inserted = std::ranges::all_of(notes, [stream](const EventRecord& note) {
    // The position is looked up anew for each note, because the insertion before it may have
    // shifted the indices. An empty list counts as inserted.
    return InsertEventAt(stream, SEQEVTATTIMEGE(stream, note.Time()), note);
  });
  const bool changed_tracks = old && score.staves.TrackOfStaff(old->staff).track != track;
  // A notice names one track or all of them, so a move between two tracks is announced for all. It
  // goes out even after a failed insertion, since the old note may already be gone.
  shell.views.BroadcastViewNotify({ChangeCode::Events, changed_tracks ? kAllTracks : track});
  if (!inserted) {
    ErrorBoxId(StringId::OutOfMemory);
    view.CloseView();
  }
  return inserted;
}

}  // namespace lumarok::staff
