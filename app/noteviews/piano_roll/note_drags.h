#pragma once

#include <memory>

#include "app/noteviews/piano_roll/note_grid.h"

// What the pencil does in the note grid. None of these edits can be undone.
namespace lumarok {

// A new note follows the pointer in time and key.
std::unique_ptr<Drag> StartAddingNote(PianoRoll& view, QPoint point);
// In time or in key, by the zone that was hit.
std::unique_ptr<Drag> StartMovingNote(PianoRoll& view, const NoteHit& hit, QPoint point, bool copy);
std::unique_ptr<Drag> StartResizingNote(PianoRoll& view, const IndexedEvent& note);
// The notes sound while a line that follows the pointer crosses them.
std::unique_ptr<Drag> StartScrub(PianoRoll& view, int x);

}  // namespace lumarok
