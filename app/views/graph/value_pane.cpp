/*
 * Turns mouse drags into strokes over a ruled graph and passes them to the subclass to store.
 * StartDrag chooses between selecting and a stroke by the view's tool. StartStroke sets up the
 * buffer and a callback that leads to Commit, which has the subclass prepare undo before it
 * applies the stroke. The scale beside the graph takes its lines from the same Rules() as the
 * pane, so the two line up.
 */
#include "app/views/graph/value_pane.h"

#include <algorithm>

#include <QPainter>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/settings/colors.h"
#include "app/views/graph/graph_view.h"
#include "app/views/graph/select_drag.h"
#include "app/views/graph/stroke_drag.h"

namespace lumarok {
namespace {

constexpr int kRuleSpacing = 20;
constexpr int kBarWidth = 2;
constexpr int kLabelMargin = 3;

class ValueScale : public QWidget {
 public:
  ValueScale(const ValuePane& pane, const char* name) : QWidget(&pane.Owner()), pane_(pane) {
    setObjectName(name);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    for (const auto [y, value] : pane_.Rules()) {
      painter.setPen({palette().color(QPalette::Dark), 0});
      painter.drawLine(0, y, width(), y);
      painter.setPen(palette().color(QPalette::ButtonText));
      painter.drawText(QRect(0, y + 1, width() - kLabelMargin, height()), Qt::AlignRight,
                       pane_.Label(value));
    }
  }

 private:
  const ValuePane& pane_;
};

}  // namespace

std::vector<Stroke::Change> Stroke::Changes() const {
  std::vector<Change> changes;
  // An eraser has no values to put in; the subclass works from the stroke's time range instead.
  if (erases) return changes;
  for (const QPoint step : buffer.Steps()) {
    const uint32_t tick = time.TickAt(step.x());
    if (tick <= kMaxTime) changes.push_back({tick, values.ValueAt(step.y())});
  }
  return changes;
}

EventRange EventsNear(HSTREAM stream, const TimeAxis& time, const QRect& area) {
  // A bar extends to the right of its x, so one that starts outside can still reach in. For an
  // area from x 100 the search starts at 98, and a bar at 99 is found because it covers 99 and
  // 100.
  return EventsBetween(stream, time.TickAt(area.left() - kBarWidth),
                       time.LastTickAt(area.right() + kBarWidth));
}

ValuePane::ValuePane(GraphView& view, const char* name, const char* scale_name, int top)
    : GraphPane(view, name, top) {
  SetScale(new ValueScale(*this, scale_name));
}

std::vector<ValueRule> ValuePane::Rules() const {
  return Values().Rules(kRuleSpacing);
}

int ValuePane::GridBottom() const {
  return std::min(Values().YOf(0) + 1, height());
}

void ValuePane::PaintGraph(QPainter& painter, const QRect& area) {
  // The rules go first, so that the values are painted over them.
  painter.setPen(shell_.colors.GetRulesPen());
  for (const ValueRule& rule : Rules()) painter.drawLine(0, rule.y, width(), rule.y);
  PaintValues(painter, area);
}

void ValuePane::PaintBar(QPainter& painter, int x, int from_y, int to_y) const {
  // The span includes both corners, hence the - 1: a bar at x 50 fills columns 50 and 51.
  painter.fillRect(QRect::span({x, from_y}, {x + kBarWidth - 1, to_y}),
                   shell_.colors.ColorOf(ScreenElement::Values));
}

std::unique_ptr<Drag> ValuePane::StartDrag(QPoint point, Qt::KeyboardModifiers keys) {
  const Tool tool = Owner().CurrentTool();
  if (tool == Tool::Select) return StartSelecting(Owner(), point, keys);

  const ValueAxis values = Values();
  const bool line = tool == Tool::Pencil && keys & Qt::ShiftModifier;
  // With a max of 127 and a unit of 1 the limit is 128, or the pane's height if that is smaller.
  std::unique_ptr<Drag> stroke =
      StartStroke(std::min(values.max / values.unit + 1, height()), StrokeBuffer::Gaps::LeftEmpty,
                  tool == Tool::Eraser, line ? std::optional(point) : std::nullopt);
  if (stroke) stroke->Move(point);
  return stroke;
}

// The try covers the whole body, so running out of memory in the setup or in either start call
// ends in the message and null.
std::unique_ptr<Drag> ValuePane::StartStroke(int max_y, StrokeBuffer::Gaps gaps, bool erases,
                                             std::optional<QPoint> line_anchor) try {
  StrokeSetup setup = {
      .pane = *this,
      .buffer = {width(), max_y, gaps},
      .color = shell_.colors.ColorOf(erases ? ScreenElement::Erasing : ScreenElement::Drawing),
      .commit = [this, erases](const StrokeBuffer& buffer) {
        Commit({buffer, Owner().Axis(), Values(), erases});
      }};
  return line_anchor ? StartLineStroke(std::move(setup), *line_anchor)
                     : StartFreehandStroke(std::move(setup));
} catch (const std::bad_alloc&) {
  ErrorBoxId(StringId::OutOfMemory);
  return nullptr;
}

void ValuePane::Commit(const Stroke& stroke) {
  // The view can close while the user is asked whether to go on without undo.
  if (!stroke.buffer.Empty() && PrepareUndo(stroke) && !Owner().IsClosed()) {
    const WaitCursor wait;
    ApplyStroke(stroke);
  }
  update();
  Owner().Broadcast(StrokeChange());
}

}  // namespace lumarok
