/*
 * Draws the tempo map as a step curve and turns strokes into edits of that map. Painting reads the
 * entries one by one and converts tick and tempo to pixels with the view's time axis and the
 * pane's own value axis. A stroke replaces the entries in its range, after which the map is
 * recalculated.
 */
#include "app/views/tempo/tempo_graph.h"

#include <algorithm>

#include <QPainter>

#include "app/edit/undo.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/settings/colors.h"
#include "app/shell/text/music_text.h"
#include "app/views/graph/graph_view.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

constexpr int kCurveWidth = 2;
constexpr int kMarkerReach = 2;

}  // namespace

TempoGraph::TempoGraph(GraphView& view, Undo& undo)
    : ValuePane(view, "TEMPO.2", "TEMPO.4", SEQGETMAXTEMPO()), undo_(undo) {}

ValueAxis TempoGraph::Values() const {
  return AxisOf(SEQGETMAXTEMPO(), Owner().Yres());
}

QString TempoGraph::Label(int tempo) const {
  return TempoText(tempo);
}

void TempoGraph::PaintValues(QPainter& painter, const QRect&) {
  const HSEQ sequence = shell_.document.CurrentSequence();
  const TimeAxis time = Owner().Axis();
  const ValueAxis values = Values();

  QPolygon curve;
  std::vector<QPoint> changes;
  const int count = SEQGETTEMPOMAPLEN(sequence);
  // The first entry may lie before the left edge. Its x is then raised to 0 so that the curve
  // begins at the edge, and it gets no marker.
  for (int index = SEQTEMPOIXBYTICK(sequence, time.left_time); index < count; ++index) {
    uint32_t tick = 0;
    const int tempo = SEQGETTEMPOATIX(sequence, index, &tick);
    const QPoint point(std::max(0, time.XOf(tick)), values.YOf(tempo));
    if (!curve.empty() && point.x() >= width()) break;
    // The extra corner holds the old tempo up to the new tick: (10,50) followed by (30,20) becomes
    // (10,50), (30,50), (30,20).
    if (!curve.empty()) curve << QPoint(point.x(), curve.back().y());
    curve << point;
    if (tick >= time.left_time) changes.push_back(point);
  }
  if (curve.empty()) return;
  // The last tempo read stays in force up to the right edge.
  curve << QPoint(width(), curve.back().y());

  // The curve only runs across and down, and rectangles fill much faster than a wide pen draws.
  const QColor color = shell_.colors.ColorOf(ScreenElement::Values);
  // Each run grows one pixel left and up, so a flat run from (10,50) to (30,50) fills x 9 to 30
  // and y 49 to 50.
  const QMargins thickness(kCurveWidth - 1, kCurveWidth - 1, 0, 0);
  for (qsizetype i = 1; i < curve.size(); ++i) {
    painter.fillRect(QRect::span(curve[i - 1], curve[i]) + thickness, color);
  }
  for (const QPoint change : changes) {
    // An empty rectangle grown by 2 on each side is a 4 by 4 square around the change.
    painter.fillRect(QRect(change, QSize(0, 0)) + (QMargins() + kMarkerReach), Qt::black);
  }
}

void TempoGraph::OnPointerMoved(QPoint point) {
  TimeRuler& ruler = Owner().Ruler();
  ruler.ShowStatus(Owner().TimeText(Owner().Axis().TickAt(point.x())));
  ruler.ShowStatus(Label(std::max(0, Values().ValueAt(point.y()))), kTempoStatusColumn);
}

std::unique_ptr<Drag> TempoGraph::StartDrag(QPoint point, Qt::KeyboardModifiers keys) {
  // During playback only the Select tool may start a drag.
  if (shell_.document.playing && Owner().CurrentTool() != Tool::Select) {
    MessageBeep();
    return nullptr;
  }
  return ValuePane::StartDrag(point, keys);
}

bool TempoGraph::PrepareUndo(const Stroke& stroke) {
  return undo_.PrepareUndo(UndoFlags::Tempos, stroke.erases ? "Erase tempos" : "Draw tempos");
}

// The cut spares the entry at tick 0, so the song always has a tempo to begin with.
void TempoGraph::ApplyStroke(const Stroke& stroke) {
  const HSEQ sequence = shell_.document.CurrentSequence();
  // Cutting comes first, or old entries in the range would stay among the new ones.
  SEQTEMPOCOPY(sequence, 0, stroke.From(), stroke.Thru(), /*cut=*/1, /*close_gap=*/0, nullptr);
  // Stops at the first insertion that fails. The entries already put in remain, so the map is
  // recalculated in either case before the error is shown.
  const bool inserted = std::ranges::all_of(stroke.Changes(), [&](const Stroke::Change& change) {
    return SEQINSTEMPO(sequence, change.tick, std::max(change.value, 0));
  });
  SEQRECALCTEMPOMAP(sequence);
  if (!inserted) ErrorBoxId(StringId::OutOfMemory);
}

}  // namespace lumarok
