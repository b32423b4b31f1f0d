#pragma once

#include "app/noteviews/staff/model/notation.h"
#include "app/noteviews/staff/model/staff_list.h"
#include "app/shell/document/document.h"

namespace lumarok::staff {

// Which part of the song is written, and how.
struct Score {
  const Document& song;
  StaffList staves;
  NotationOptions options;

  HSEQ Sequence() const { return song.CurrentSequence(); }
  HSTREAM StreamOfStaff(int staff) const { return song.StreamOf(staves.TrackOfStaff(staff).track); }
  Grid Resolution() const { return {song.Ppq(), options.resolution_shift}; }
};

}  // namespace lumarok::staff
