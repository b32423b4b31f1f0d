/*
 * Translates a point in the pane into a staff, time and pitch, or into the note drawn there.
 * PositionAt rules out the margins, then finds the measure, the offset and the staff, and leaves
 * the pitch to FindPitch. StaffHitTest builds on that and prefers a notehead under the point.
 * Points come in and go out in pane coordinates, while the work between uses layout coordinates,
 * which differ by the scroll.
 */
#include "app/noteviews/staff/editing/staff_hit.h"

#include <algorithm>
#include <cmath>

#include "app/shell/engine/song_access.h"

namespace lumarok::staff {
namespace {

std::optional<HitKind> MarginAt(const StaffViewState& state, QPoint point) {
  // Height is tested first, so a point beyond a corner counts as above or below and not as an
  // edge.
  if (point.y() < 0 || point.y() >= state.pane_size.height()) return HitKind::AboveOrBelow;
  if (point.x() <= 0) return HitKind::LeftEdge;
  if (point.x() >= state.pane_size.width() - 1) return HitKind::RightEdge;
  const int first_beat = state.window.measures.front().x - state.window.scroll_x;
  // One head's width before the first beat still belongs to the music. There must be at least one
  // measure.
  if (point.x() < first_beat - state.window.metrics.head) return HitKind::LeftEdge;
  return std::nullopt;
}

// Two staves part halfway between them.
int StaffAt(const StaffViewState& state, int y) {
  const std::vector<StaffPlace>& staves = state.window.staves;
  const int reach = 7 * state.window.metrics.space / 2;
  // The search starts one staff early, because the area of a staff just above the visible ones can
  // reach into the pane.
  int staff = std::max(state.first_visible_staff - 1, 0);
  while (staff + 1 < std::ssize(staves) && y >= staves[staff + 1].top - reach) ++staff;
  return staff;
}

const SpacedMeasure& MeasureAt(const MeasureWindow& window, int x) {
  for (const SpacedMeasure& measure : window.measures) {
    // The last half head of a measure already counts for the next one. Points past the final
    // measure fall to that measure.
    if (measure.Right() - measure.head_width / 2 > x) return measure;
  }
  return window.measures.back();
}

// These two go by the middle of a notehead.
int OffsetAt(const SpacedMeasure& measure, int x) {
  const int head = measure.head_width;
  const int ticks_per_two_heads = measure.grid.UnitTicks() * measure.spacing_divisor;
  // Adding head before dividing by 2 * head rounds to the nearest tick. With 60 ticks per two
  // heads, a head of 10 and x 25 past the measure's start, this is (60 * 20 + 10) / 20 = 60.
  const int offset = (ticks_per_two_heads * (x - head / 2 - measure.x) + head) / (2 * head);
  return std::clamp(offset, 0, measure.Ticks() - 1);
}

int XOfOffset(const SpacedMeasure& measure, int offset) {
  const int head = measure.head_width;
  const int ticks_per_two_heads = measure.grid.UnitTicks() * measure.spacing_divisor;
  // The inverse of OffsetAt, also rounded: offset 60 in the same example gives (30 + 1200) / 60 +
  // 5 = 25.
  return (ticks_per_two_heads / 2 + offset * 2 * head) / ticks_per_two_heads + head / 2 + measure.x;
}

int Snapped(const StaffViewState& state, const SpacedMeasure& measure, int offset) {
  if (!state.snap) return offset;
  const int snap = std::min(state.insert.SnapTicks(measure.grid.ppq), measure.BeatTicks());
  const int snapped = (offset + snap / 2) / snap * snap;
  // Rounding up must not leave the measure. In 480 ticks with a snap of 120, offset 430 rounds to
  // 480 and so falls back to 360.
  return snapped < measure.Ticks() ? snapped : snapped - snap;
}

int KeyOfStep(int step, int key_signature) {
  return StaffStepToPitch({.step = step, .implied = true}, key_signature);
}

// `y` and the y of the hit are in layout coordinates.
void FindPitch(const StaffViewState& state, int y, Pitches pitches, StaffHit& hit) {
  const StaffMetrics& metrics = state.window.metrics;
  const StaffPlace& place = state.window.staves[hit.staff];
  const auto height_above = [&](int step) { return place.StepY(step, metrics) - (y + 0.5); };
  // Two steps make a space, and the half added to y takes the middle of the pixel. A point 12
  // above step 0 with a space of 8 is on step 3.
  const int step = qRound(2 * height_above(0) / metrics.space);
  int step_y = static_cast<int>(place.StepY(step, metrics));
  hit.key = KeyOfStep(step, hit.key_signature);

  if (pitches == Pitches::Chromatic && std::abs(height_above(step)) > (metrics.space + 4) / 8) {
    const int upward = height_above(step) > 0 ? 1 : -1;
    // Off the centre of a step, the key goes half the way to its neighbour. The shift rounds down:
    // a distance of 2 gives 1 and 1 gives 0, while -2 and -1 both give -1.
    hit.key += (KeyOfStep(step + upward, hit.key_signature) - hit.key) >> 1;
    step_y -= upward * ((metrics.space + 2) / 4);
  }
  const StaffList& list = state.score.staves;
  const int entry = list.Staves()[hit.staff].entry;
  const std::optional<StaffStep> written = PitchToStaffStep(hit.key, hit.key_signature);
  // The last condition refuses a key that the track would show on another of its staves. The hit
  // keeps its staff and time, and its y stays the pointer's.
  if (step < 0 || !written || hit.time > kMaxTime ||
      list.FirstStaffOf(entry) + list.Tracks()[entry].StaffFor(hit.key) != hit.staff) {
    hit.kind = HitKind::NoPitch;
    return;
  }
  hit.written = *written;
  hit.point.setY(step_y);
}

std::optional<StaffHit> HitOnHead(const StaffViewState& state, const Notehead& head) {
  const SpacedMeasure& measure = state.window.measures[head.measure];
  const int key_signature = measure.staves[head.staff].key;
  const int key = StaffStepToPitch(head.note.written, key_signature);
  // The news of a change to the song may still be on its way.
  const auto event = EventAt(state.score.StreamOfStaff(head.staff), head.note.event_index);
  // A head whose event is gone, is no longer a note or has another key is out of date and must not
  // be offered for editing.
  if (!event || !event->IsNote() || event->data1 != key) return std::nullopt;

  const int offset =
      (head.position * kWhole * measure.grid.UnitTicks() + head.base / 2) / head.base;
  const QPoint centre(std::floor(head.rect.center().x()), std::floor(head.rect.center().y()));
  return StaffHit{.kind = head.note.continues_tie ? HitKind::TiedNote : HitKind::Note,
                  .staff = head.staff,
                  .time = measure.start + offset,
                  .offset = offset,
                  .key_signature = key_signature,
                  .point = centre - state.Scroll(),
                  .written = head.note.written,
                  .key = key,
                  .event = *event,
                  .head = head};
}

}  // namespace

StaffHit PositionAt(const StaffViewState& state, QPoint point, Pitches pitches) {
  if (const std::optional<HitKind> margin = MarginAt(state, point)) return {*margin};
  const QPoint place = point + state.Scroll();
  const SpacedMeasure& measure = MeasureAt(state.window, place.x());
  const int offset = OffsetAt(measure, place.x());
  // Rounding to a tick can carry the place just outside the pane, which then counts as that edge.
  const int unsnapped_x = XOfOffset(measure, offset) - state.window.scroll_x;
  if (unsnapped_x < 0) return {HitKind::LeftEdge};
  if (unsnapped_x >= state.pane_size.width()) return {HitKind::RightEdge};

  StaffHit hit{HitKind::Empty, StaffAt(state, place.y())};
  hit.offset = Snapped(state, measure, offset);
  hit.time = measure.start + hit.offset;
  hit.key_signature = measure.staves[hit.staff].key;
  hit.point = {XOfOffset(measure, hit.offset), place.y()};
  // FindPitch reads the staff, time and key signature of the hit, so these are filled in first.
  FindPitch(state, place.y(), pitches, hit);
  hit.point -= state.Scroll();
  return hit;
}

StaffHit StaffHitTest(const StaffViewState& state, QPoint point) {
  const StaffHit position = PositionAt(state, point);
  if (!position.HasTime()) return position;
  const QPointF pixel_centre = point + state.Scroll() + QPointF(0.5, 0.5);
  for (const Notehead& head : state.engraving.heads) {
    if (head.staff != position.staff || !head.rect.contains(pixel_centre)) continue;
    // An outdated head is passed over, and the search goes on to others that may overlap it.
    if (const std::optional<StaffHit> hit = HitOnHead(state, head)) return *hit;
  }
  return position;
}

}  // namespace lumarok::staff
