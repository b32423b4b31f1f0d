/*
 * Shows note velocities as bars and lets a drawn stroke change them. StartDrag sets up the stroke,
 * while PrepareUndo, ApplyStroke and StrokeChange supply its undo step, its edit and the notice to
 * other views, all for the view's one track. Painting and editing both pass over events that are
 * not notes.
 */
#include "app/noteviews/piano_roll/velocity_pane.h"

#include <algorithm>

#include "app/edit/undo.h"
#include "app/shell/engine/song_access.h"
#include "app/views/graph/time_ruler.h"
#include "app/views/graph/track_graph_view.h"

namespace lumarok {

VelocityPane::VelocityPane(TrackGraphView& view, Undo& undo)
    : ValuePane(view, "NV.6", "NV.7", kMaxDataByte), view_(view), undo_(undo) {
  setCursor(PencilCursor());
}

void VelocityPane::PaintValues(QPainter& painter, const QRect& area) {
  const TimeAxis time = view_.Axis();
  const ValueAxis values = Values();
  for (const auto& [index, event] : EventsNear(view_.Stream(), time, area)) {
    if (!event.IsNote()) continue;
    PaintBar(painter, time.XOf(event.Time()), values.YOf(0), values.YOf(event.data2));
  }
}

void VelocityPane::OnPointerMoved(QPoint point) {
  view_.Ruler().ShowStatus(QString("%1   %2")
                               .arg(view_.TimeText(view_.Axis().TickAt(point.x())))
                               .arg(Values().ValueAt(point.y())));
}

std::unique_ptr<Drag> VelocityPane::StartDrag(QPoint point, Qt::KeyboardModifiers keys) {
  // Shift passes the press point along with the stroke; without it the stroke gets no such point.
  return StartStroke(std::min(kMaxDataByte, height()), StrokeBuffer::Gaps::Filled, /*erases=*/false,
                     keys & Qt::ShiftModifier ? std::optional(point) : std::nullopt);
}

bool VelocityPane::PrepareUndo(const Stroke&) {
  return undo_.PrepareUndo(UndoFlags::OneTrack, "Draw velocities", view_.Track());
}

void VelocityPane::ApplyStroke(const Stroke& stroke) {
  const HSTREAM stream = view_.Stream();
  const StrokeBuffer& drawn = stroke.buffer;
  for (auto [index, event] : EventsBetween(stream, stroke.From(), stroke.Thru())) {
    if (!event.IsNote()) continue;
    // Both conversions round down, so the first note's column can lie before the stroke.
    const int column = std::clamp(stroke.time.XOf(event.Time()), drawn.Lowest(), drawn.Highest());
    // The stroke's own axes are used here, not the pane's present ones. YAt is dereferenced
    // unchecked, so each column between the buffer's ends must hold a y, which is what the filled
    // gaps in StartDrag are for.
    event.data2 = std::clamp(stroke.values.ValueAt(*drawn.YAt(column)), 0, kMaxDataByte);
    // A new velocity leaves the event's time alone, so it can go back at the index it came from.
    PutEventAt(stream, index, event);
  }
}

ViewNotify VelocityPane::StrokeChange() const {
  return {ChangeCode::Events, view_.Track()};
}

}  // namespace lumarok
