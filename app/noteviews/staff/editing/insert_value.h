#pragma once

#include <cstdint>

#include <qezseq.h>

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// What the next note that is inserted or dropped will be like.
struct InsertValue {
  // A plain value, from kWhole down to kThirtySecond.
  void Choose(int value, int ppq);
  // Each of these takes the other off.
  void ToggleDot(int ppq);
  void ToggleTriplet(int ppq);
  // Gives up a value that is too short for the grid, or is its shortest one with a dot.
  void FitTo(const Grid& grid);
  // Of a note that is written as `written_units` in all.
  void Adopt(const EventRecord& note, int written_units, bool is_triplet);

  // The value that a single symbol has, without its dot; 0 when it takes tied ones.
  int PlainValue() const { return Symbol() == units ? Undotted(units) : 0; }
  bool HasDot() const { return Symbol() == units && IsDotted(units); }
  // The longest single symbol that is not too long.
  int Symbol() const;
  bool CanBeDotted(const Grid& grid) const;
  bool CanBeTriplet(const Grid& grid) const;
  // The longest plain value that it is a multiple of, but a quarter note at most.
  int SnapTicks(int ppq) const;

  EventRecord NoteAt(uint32_t time, int key) const {
    return EventRecord::Make(time, status, key, velocity, ticks);
  }

  int ticks = 0;
  int units = kQuarter;  // As it is written.
  bool triplet = false;
  uint8_t status = StatusByte(EventKind::Note);
  uint8_t velocity = 100;
};

}  // namespace lumarok::staff
