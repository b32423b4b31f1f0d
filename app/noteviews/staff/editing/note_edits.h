#pragma once

#include <optional>
#include <vector>

#include "app/noteviews/staff/editing/staff_hit.h"
#include "app/shell/view/view.h"

namespace lumarok::staff {

// Where the note of `hit` is in its stream by now; nothing when it is gone. A take that is merged
// during a drag or a dialog moves it.
std::optional<uint32_t> LocateNote(const Score& score, const StaffHit& hit);

// Makes a note of that staff's track the insert value, with the length of all its tied pieces.
void AdoptNoteAsInsertValue(StaffViewState& state, int staff, const EventRecord& note);

// One note of the insert value, or all three of a triplet that can begin there.
std::vector<EventRecord> NotesToInsert(const StaffViewState& state, const StaffHit& place);

// Takes out the note of `old`, if that is given, puts `notes` on the track of `staff` and announces
// it. False when the old note is gone, and nothing is done, or when the view has had to close.
bool ReplaceNote(Shell& shell, View& view, const Score& score, const StaffHit* old, int staff,
                 const std::vector<EventRecord>& notes);

}  // namespace lumarok::staff
