#pragma once

#include <vector>

#include "app/noteviews/staff/model/notation.h"

namespace lumarok::staff {

// A rest or a chord as it was played. It begins where the one before it ends.
struct TickSlot {
  int end = 0;  // In ticks from the barline.
  Chord notes;

  bool IsRest() const { return notes.empty(); }
};

using TickVoice = std::vector<TickSlot>;

// One staff of a measure while it is being filled. Notes come in the order of their starts.
class TickVoices {
 public:
  TickVoices(int measure_ticks, const Grid& grid, bool trim);

  // To the first voice that has room, or else to a new one.
  void AddNoteToStaff(int start, int end, const StaffNote& note);

  const std::vector<TickVoice>& Voices() const { return voices_; }

 private:
  bool PlaceNoteInVoice(TickVoice& voice, int start, int end, const StaffNote& note) const;
  bool CanTrim(const TickSlot& slot, int slot_start, int note_start) const;

  int measure_ticks_;
  Grid grid_;
  bool trim_;
  std::vector<TickVoice> voices_;
};

}  // namespace lumarok::staff
