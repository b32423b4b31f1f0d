#pragma once

#include <cstdint>
#include <optional>

#include <QPoint>

#include "app/noteviews/staff/staff_view_state.h"

namespace lumarok::staff {

enum class HitKind {
  Note,
  TiedNote,  // A notehead that continues a tie.
  Empty,     // A note could go there.
  NoPitch,   // Off the keyboard, after the end of time, or on the wrong half of a grand staff.
  AboveOrBelow,
  LeftEdge,  // Or the clefs and signatures there.
  RightEdge,
};

// What is at a point of the pane.
struct StaffHit {
  HitKind kind;
  int staff = 0;
  uint32_t time = 0;
  int offset = 0;  // In ticks from the barline.
  int key_signature = 0;
  QPoint point;  // Moved to the note, or to where one would go.
  StaffStep written;
  int key = 0;

  // Of a note.
  EventRecord event;
  Notehead head;

  bool HasTime() const { return kind <= HitKind::NoPitch; }
  bool HasKey() const { return kind <= HitKind::Empty; }
};

// With Chromatic, a point between two steps stands for the semitone between them.
enum class Pitches { Diatonic, Chromatic };

// The time and the pitch, whatever notes there are.
StaffHit PositionAt(const StaffViewState& state, QPoint point, Pitches pitches = Pitches::Diatonic);
// The same, but a notehead comes first.
StaffHit StaffHitTest(const StaffViewState& state, QPoint point);

}  // namespace lumarok::staff
