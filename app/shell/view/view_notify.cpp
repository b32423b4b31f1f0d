/*
 * Works out which number a track has after tracks were inserted, deleted or renumbered; a number
 * outside the track range comes back unchanged.
 */
#include "app/shell/view/view_notify.h"

#include <algorithm>

#include "app/shell/document/document.h"

namespace lumarok {

int ViewNotify::NewNumberOf(int old_track) const {
  if (old_track < 0 || old_track >= kTrackCount) return old_track;
  if (code == ChangeCode::TracksRenumbered) return (*new_numbers)[old_track];
  if (code != ChangeCode::TracksShifted || old_track < track) return old_track;
  return std::clamp(old_track + shift, 0, kTrackCount - 1);
}

}  // namespace lumarok
