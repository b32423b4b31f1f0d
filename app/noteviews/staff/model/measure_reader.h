#pragma once

#include <cstdint>
#include <vector>

#include "app/noteviews/staff/model/notation.h"
#include "app/noteviews/staff/model/score.h"
#include "app/noteviews/staff/model/tick_voices.h"

namespace lumarok::staff {

// Slot 0 is the measure before the first one shown. It is never drawn, but its meter, its keys and
// its ties decide how the first one begins.
inline constexpr int kMeasureSlots = 10;

// Writes out the song's notes, one measure slot after the other.
class MeasureReader {
 public:
  MeasureReader(const Score& score, int first_measure);

  // Its meter and its keys, without voices.
  const MeasureSlot& Slot(int slot) const { return slots_[slot]; }
  // The next slot with its voices, starting with slot 1.
  MeasureSlot ReadNext();

 private:
  void InitMeasureSlots(int first_measure);
  void ReadEvents(int slot, uint32_t from, uint32_t end);
  void InsertStaffNote(int slot, int staff, uint32_t index, const EventRecord& event);

  const Score& score_;
  std::vector<MeasureSlot> slots_;
  std::vector<std::vector<TickVoices>> played_;  // By slot and staff.
  int next_slot_ = 1;
};

}  // namespace lumarok::staff
