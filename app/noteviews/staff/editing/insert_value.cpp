/*
 * Keeps the length of the next note in two forms: units as it is written and ticks as it will
 * sound. Choose and the two toggles derive the ticks from the units, while Adopt takes both from
 * an existing note, so its played length survives.
 */
#include "app/noteviews/staff/editing/insert_value.h"

#include <algorithm>
#include <bit>

namespace lumarok::staff {
namespace {

int TicksOf(int units, bool triplet, int ppq) {
  return units * Grid{ppq}.UnitTicks() * kPlainBase / (triplet ? kTripletBase : kPlainBase);
}

}  // namespace

void InsertValue::Choose(int value, int ppq) {
  units = value;
  triplet = false;
  ticks = TicksOf(units, triplet, ppq);
}

void InsertValue::ToggleDot(int ppq) {
  Choose(HasDot() ? PlainValue() : units + units / 2, ppq);
}

void InsertValue::ToggleTriplet(int ppq) {
  units = PlainValue();
  triplet = !triplet;
  ticks = TicksOf(units, triplet, ppq);
}

void InsertValue::FitTo(const Grid& grid) {
  // With a quantum of 4 units, 6 becomes 4 and 8 stays. Choose also takes off a triplet.
  if (units < 2 * grid.QuantumUnits()) Choose(grid.QuantumUnits(), grid.ppq);
}

void InsertValue::Adopt(const EventRecord& note, int written_units, bool is_triplet) {
  *this = {note.duration, written_units, is_triplet, note.status, note.data2};
}

int InsertValue::Symbol() const {
  const int plain = std::min<int>(std::bit_floor(unsigned(units)), kWhole);
  const int dotted = plain + plain / 2;
  // For 7 units the plain value is 4 and the dotted one 6, so the result is 6; for 5 units it is
  // 4.
  return units >= dotted ? dotted : plain;
}

bool InsertValue::CanBeDotted(const Grid& grid) const {
  return PlainValue() != 0 && PlainValue() != grid.QuantumUnits();
}

bool InsertValue::CanBeTriplet(const Grid& grid) const {
  return CanBeDotted(grid) && PlainValue() != kWhole;
}

int InsertValue::SnapTicks(int ppq) const {
  // The lowest set bit is the longest plain value that divides the units. Mixing in kQuarter caps
  // it and keeps the argument from being 0, so a whole note snaps by quarters and a dotted quarter
  // by eighths.
  return TicksOf(1 << std::countr_zero(unsigned(units | kQuarter)), triplet, ppq);
}

}  // namespace lumarok::staff
