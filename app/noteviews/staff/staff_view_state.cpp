/*
 * Builds what a Staff view shows: a window of measures from the start tick, then the engraving
 * made from it. Rebuild reads score, start and pane_size, so these are set before it runs; Scroll
 * and NowX read the window that it leaves.
 */
#include "app/noteviews/staff/staff_view_state.h"

#include <algorithm>

#include "app/noteviews/staff/layout/system_engraving.h"
#include "app/shell/engine/song_time.h"

namespace lumarok::staff {

StaffViewState::StaffViewState(Score shown, const StaffMetrics& metrics)
    : score(std::move(shown)), pane_size(0, 0), now(score.song.Now()), window{metrics} {
  start.tick = StartOfMeasureAt(score.Sequence(), now);
  insert.Choose(kQuarter, score.song.Ppq());
  Rebuild();
}

void StaffViewState::Rebuild() {
  first_visible_staff = std::min(first_visible_staff, score.staves.StaffCount() - 1);
  // The metrics are carried over from the old window, which is why the constructor puts them into
  // an otherwise empty one.
  window = BuildMeasureWindow(score, window.metrics, start, pane_size.width());
  engraving = EngraveSystem(score, window, MeasureNumbers::Everywhere, std::move(engraving));
}

QPoint StaffViewState::Scroll() const {
  return {window.scroll_x, window.staves[first_visible_staff].top - window.staves.front().top};
}

std::optional<int> StaffViewState::NowX() const {
  const SpacedMeasure* measure = window.MeasureAt(now);
  if (!measure) return std::nullopt;
  return measure->QuantisedX(now - measure->start, insert.triplet ? kTripletBase : kPlainBase) +
         window.metrics.head / 2;
}

}  // namespace lumarok::staff
