/*
 * Draws one quantity of a track as bars against time, and turns a drawn stroke into events. The
 * quantity decides which events count, and the two axes map ticks and values to pixels. A stroke
 * has three steps here: the snapshot for undo, the change to the stream and the notice of what
 * changed. The wheel has a coarser axis and bars that start at its centre.
 */
#include "app/noteviews/controllers/controllers_graph.h"

#include <algorithm>

#include <QPainter>

#include "app/edit/event_edits.h"
#include "app/edit/undo.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/engine/song_access.h"
#include "app/views/graph/time_ruler.h"
#include "app/views/graph/track_graph_view.h"

namespace lumarok {
namespace {

constexpr int kWheelUnit = 128;
constexpr int kRuleSpacing = 32;
constexpr int kDotReach = 2;

// A value on the base line has no bar to show it.
void PaintDot(QPainter& painter, QPoint centre) {
  const QRect pixel(centre, QSize(1, 1));
  // Two crossed rectangles, 5 by 3 and 3 by 5 pixels, make a rounded dot, which then gets a white
  // centre.
  painter.fillRect(pixel + QMargins(kDotReach, 1, kDotReach, 1), Qt::black);
  painter.fillRect(pixel + QMargins(1, kDotReach, 1, kDotReach), Qt::black);
  painter.fillRect(pixel, Qt::white);
}

}  // namespace

// The base class is made before quantity_, so the range comes from the parameter.
ControllersGraph::ControllersGraph(TrackGraphView& view, Undo& undo, const Quantity& quantity)
    : ValuePane(view, "CV.2", "CV.4", quantity.MaxValue()),
      view_(view),
      undo_(undo),
      quantity_(quantity) {}

void ControllersGraph::SetControl(int control) {
  // Must precede SetTop, as MaxValue depends on whether the control is the wheel.
  quantity_.control = control;
  SetTop(quantity_.MaxValue());
}

void ControllersGraph::SetChannel(int channel) {
  quantity_.channel = channel;
  update();
}

ValueAxis ControllersGraph::Values() const {
  return AxisOf(quantity_.MaxValue(), quantity_.IsWheel() ? kWheelUnit : 1);
}

std::vector<ValueRule> ControllersGraph::Rules() const {
  return Values().Rules(kRuleSpacing, quantity_.IsWheel() ? Top() : 0);
}

// Each of the wheel's rows stands for one more than the axis says, which makes its labels round.
QString ControllersGraph::Label(int value) const {
  if (!quantity_.IsWheel()) return QString::number(value);
  // With the MIDI centre of 8192, value 8191 reads 0; value 0 is kept apart so that it reads -8192
  // and not -8191.
  return QString::number(value == 0 ? -kWheelCentre : value + 1 - kWheelCentre);
}

void ControllersGraph::PaintValues(QPainter& painter, const QRect& area) {
  const TimeAxis time = view_.Axis();
  const ValueAxis values = Values();
  const bool wheel = quantity_.IsWheel();
  const int base = wheel ? values.YOf(kWheelCentre) + 1 : values.YOf(0);
  for (const auto& [index, event] : EventsNear(view_.Stream(), time, area)) {
    const std::optional<int> value = quantity_.ValueOf(event);
    if (!value) continue;
    const int x = time.XOf(event.Time());
    // Half a wheel unit is 64, so a bend of +64 is placed at the centre plus 128, a full unit from
    // the base.
    const int y = wheel ? values.YOf(*value + kWheelUnit / 2) + 1 : values.YOf(*value);
    y == base ? PaintDot(painter, {x, y}) : PaintBar(painter, x, base, y);
  }
}

void ControllersGraph::OnPointerMoved(QPoint point) {
  const int value = std::clamp(Values().ValueAt(point.y()) + 1, 0, quantity_.MaxValue());
  view_.Ruler().ShowStatus(QString("%1 %2 ")
                               .arg(view_.TimeText(view_.Axis().TickAt(point.x())), -13)
                               .arg(quantity_.IsWheel() ? value - kWheelCentre : value, -5));
}

bool ControllersGraph::PrepareUndo(const Stroke& stroke) {
  return undo_.PrepareUndo(UndoFlags::OneTrack,
                           stroke.erases ? "Erase controllers" : "Draw controllers", view_.Track());
}

void ControllersGraph::ApplyStroke(const Stroke& stroke) {
  const HSTREAM stream = view_.Stream();
  // Clears only this quantity on this channel across the stroke; notes, other controllers and
  // other channels stay.
  DeleteEvents(stream, stroke.From(), stroke.Thru(),
               [this](const EventRecord& event) { return quantity_.ValueOf(event).has_value(); });
  for (const auto [tick, value] : stroke.Changes()) {
    // The one more agrees with Label: value 8191 is stored as 8192, the centre. MakeEvent clamps
    // what would pass the maximum.
    const EventRecord event = quantity_.MakeEvent(tick, quantity_.IsWheel() ? value + 1 : value);
    if (!InsertEventAt(stream, SEQEVTATTIMEGT(stream, tick), event)) {
      return ErrorBoxId(StringId::OutOfMemory);
    }
  }
}

ViewNotify ControllersGraph::StrokeChange() const {
  return {ChangeCode::Events, view_.Track()};
}

}  // namespace lumarok
