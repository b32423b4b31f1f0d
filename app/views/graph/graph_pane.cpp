/*
 * Draws a song pane in layers and keeps its vertical position, top_, in step with the scroll bar
 * and the scale beside it. Wheel turns, scroll bar actions and line scrolls end in ScrollValueAxis
 * or in the view's time axis, and a changed top goes through SetTop, which refreshes bar, pane and
 * scale together. Time positions are asked of the view at each paint, while a subclass supplies
 * the value range through Values() and the content through PaintGraph.
 */
#include "app/views/graph/graph_pane.h"

#include <algorithm>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include "app/shell/document/document.h"
#include "app/shell/settings/colors.h"
#include "app/views/graph/axis_scroll_bar.h"
#include "app/views/graph/graph_view.h"

namespace lumarok {
namespace {

constexpr int kBandAlpha = 80;

}  // namespace

GraphPane::GraphPane(GraphView& view, const char* name, int top)
    : DragPane(&view, name),
      shell_(view.GetShell()),
      view_(view),
      scroll_bar_(new AxisScrollBar(Qt::Vertical, &view,
                                    [this](ScrollCode code, int thumb) {
                                      // ScrollValueAxis leaves the bar alone when the top stays
                                      // the same, so the bar is set once more here to agree with
                                      // top_ in either case.
                                      ScrollValueAxis(code, thumb);
                                      ShowValueScrollBar();
                                    })),
      top_(top) {
  // Qt then erases nothing before a paint, which is why paintEvent has to fill the whole exposed
  // area first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Needs a scale from SetScale, as scale_ is null until then. The constructor stores its top
// unclamped, since the pure virtual Values() cannot be called there.
void GraphPane::SetTop(int top) {
  top_ = std::clamp(top, 0, Values().max);
  ShowValueScrollBar();
  update();
  scale_->update();
}

bool GraphPane::ScrollValueAxis(ScrollCode code, int thumb) {
  const int top = Values().TopAfter(code, thumb);
  if (top == top_) return false;
  SetTop(top);
  return true;
}

void GraphPane::ShowValueScrollBar() {
  const ValueAxis values = Values();
  // The bar counts downwards from the axis maximum. With max 127, span 40 and top 100 the range is
  // 87 and the value 27. A top of 30, less than the span, stretches the range to 97 so that the
  // value 97 still fits.
  const int range = values.max - std::min(values.span, values.top);
  scroll_bar_->setRange(0, range);
  scroll_bar_->setSingleStep(values.unit);
  scroll_bar_->setPageStep(values.span);
  scroll_bar_->setValue(values.max - values.top);
  scroll_bar_->setEnabled(range > 0);
}

bool GraphPane::ScrollLine(Qt::Orientation orientation, int direction) {
  const ScrollCode code = direction < 0 ? ScrollCode::LineUp : ScrollCode::LineDown;
  return orientation == Qt::Horizontal ? view_.ScrollTimeAxis(code) : ScrollValueAxis(code);
}

void GraphPane::wheelEvent(QWheelEvent* event) {
  const bool sideways = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
  QObject* bar = sideways ? &view_.TimeScrollBar() : scroll_bar_;
  // During a drag the turn is dropped but still accepted, so it does not pass on to the parent
  // widget.
  if (!view_.IsDragging()) bar->event(event);
  event->accept();
}

void GraphPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), shell_.colors.GetBackgroundBrush());
  PaintBeatGrid(painter);
  PaintGraph(painter, event->rect());
  PaintSelectionBand(painter);
  if (CurrentDrag()) CurrentDrag()->Paint(painter);
}

void GraphPane::PaintBeatGrid(QPainter& painter) const {
  const TimeAxis time = view_.Axis();
  const HSEQ sequence = shell_.document.CurrentSequence();
  const int bottom = GridBottom() - 1;
  const auto draw_lines = [&](const QPen& pen, decltype(&SEQTICKNEXTBEAT) next) {
    painter.setPen(pen);
    // The test against `last` ends the loop if `next` stops advancing. Measure lines are drawn
    // after beat lines and so cover them where both fall on one tick.
    for (uint32_t last = time.left_time, tick = next(sequence, last);
         tick > last && time.Shows(tick); last = tick, tick = next(sequence, last)) {
      painter.drawLine(time.XOf(tick), 0, time.XOf(tick), bottom);
    }
  };
  if (time.HasRoomForBeats()) draw_lines(shell_.colors.GetRulesPen(), SEQTICKNEXTBEAT);
  draw_lines(shell_.colors.GetMajorRulesPen(), SEQTICKNEXTMEAS);
}

void GraphPane::PaintSelectionBand(QPainter& painter) const {
  const TimeAxis time = view_.Axis();
  // Both ends are held to the visible times before conversion. A selection that is empty or off
  // screen gives right <= left and paints nothing.
  const int left = time.XOf(std::max(shell_.document.from, time.left_time));
  const int right = time.XOf(std::min(shell_.document.thru, time.RightTime()));
  if (right <= left) return;
  QColor tint = palette().color(QPalette::Active, QPalette::Highlight);
  tint.setAlpha(kBandAlpha);
  painter.fillRect(left, 0, right - left, GridBottom(), tint);
}

}  // namespace lumarok
