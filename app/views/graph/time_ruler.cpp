/*
 * Draws the measure numbers, status texts and a marker for Now above the graphs, and lets the user
 * set Now with the mouse. It reads the view's Axis() at each use, so it holds no scroll position
 * of its own, only the texts and the Now it last showed. The mouse handlers only tell the sequence
 * the new time; the marker follows when the view calls ShowNow.
 */
#include "app/views/graph/time_ruler.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/views/graph/graph_view.h"

namespace lumarok {
namespace {

constexpr int kMarkerAlpha = 190;

}  // namespace

TimeRuler::TimeRuler(GraphView& view, const char* name)
    : QWidget(&view), view_(view), shell_(view.GetShell()), now_shown_(shell_.document.Now()) {
  setObjectName(name);
}

void TimeRuler::ShowStatus(const QString& text, int column) {
  // Storing and comparing in one step limits the repaint to texts that really changed, and to the
  // top line.
  if (std::exchange(status_[column], text) != text) update(TopLine());
}

QString TimeRuler::Status(int column) const {
  return status_.contains(column) ? status_.at(column) : QString();
}

void TimeRuler::ShowNow(uint32_t now) {
  // NowMarker() depends on now_shown_, so this call covers the old place and the one below covers
  // the new.
  update(NowMarker());
  now_shown_ = now;
  update(NowMarker());
}

QRect TimeRuler::TopLine() const {
  return {0, 0, width(), 3 * shell_.fonts.line_height / 2};
}

QRect TimeRuler::NowMarker() const {
  const TimeAxis time = view_.Axis();
  // An empty rectangle makes both update() and fillRect() do nothing.
  if (!time.Shows(now_shown_)) return {};
  const Fonts& fonts = shell_.fonts;
  // The graph starts kBorder to the right of the ruler's left edge, so the same tick needs that
  // shift here to line up. PaintMeasures adds it too.
  return {time.XOf(now_shown_) + GraphView::kBorder, height() - fonts.line_height, fonts.char_width,
          fonts.line_height};
}

void TimeRuler::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // A repaint that stays within the top line, such as after ShowStatus, can do without the
  // measures.
  if (!TopLine().contains(event->rect())) PaintMeasures(painter);
  painter.fillRect(0, 0, 1, height(), palette().dark());

  painter.setPen(palette().color(QPalette::ButtonText));
  for (const auto& [column, text] : status_) {
    painter.drawText(TopLine().translated(column * shell_.fonts.char_width, 0), Qt::AlignVCenter,
                     text);
  }
  painter.drawText(TopLine(), Qt::AlignRight | Qt::AlignVCenter | Qt::TextIncludeTrailingSpaces,
                   QString::asprintf("x=%d%% ", view_.Axis().xres));

  QColor marker = palette().color(QPalette::Active, QPalette::Highlight);
  marker.setAlpha(kMarkerAlpha);
  painter.fillRect(NowMarker(), marker);
}

void TimeRuler::PaintMeasures(QPainter& painter) const {
  const TimeAxis time = view_.Axis();
  const HSEQ sequence = shell_.document.CurrentSequence();
  const int line = shell_.fonts.line_height;
  const int bottom = height() - line / 4;
  const int notch = 2 * line / 3;
  painter.setPen(palette().color(QPalette::ButtonText));

  // Begins with the measure that holds the left edge, so its visible part is drawn too; its left
  // side may then lie at a negative x.
  for (uint32_t start = StartOfMeasureAt(sequence, time.left_time); start < time.RightTime();) {
    const uint32_t next = SEQTICKNEXTMEAS(sequence, start);
    // Without an advance the loop would not end.
    if (next <= start) break;
    const int left = time.XOf(start) + GraphView::kBorder;
    const int right = time.XOf(next) + GraphView::kBorder;
    painter.drawText(QRect(left, bottom - line - 1, right - left, line), Qt::AlignCenter,
                     QString("-%1-").arg(SEQTICK2MEAS(sequence, start)));
    painter.fillRect(left, bottom, right - left, 1, palette().light());
    // Each light line has a dark one a pixel up or to the left, which makes the rule and its
    // notches look raised.
    painter.fillRect(right + 1, bottom - notch, 1, notch, palette().light());
    painter.fillRect(left + 2, bottom - 1, right - left - 1, 1, palette().dark());
    painter.fillRect(right, bottom - notch, 1, notch, palette().dark());
    start = next;
  }
}

void TimeRuler::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (shell_.document.playing) return MessageBeep();
  SetNowAt(event->pos().x());
}

// Outside the ruler each move would turn another page.
void TimeRuler::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no single button, so the held ones are checked. During playback moves are
  // dropped silently, whereas a press beeps.
  const bool held_inside = event->buttons() & Qt::LeftButton && rect().contains(event->pos());
  if (held_inside && !shell_.document.playing) SetNowAt(event->pos().x());
}

void TimeRuler::SetNowAt(int x) {
  // TickAt can go past the last allowed time, so the tick is limited to kMaxTime.
  SEQSETNOW(shell_.document.CurrentSequence(), std::min(view_.Axis().TickAt(x), kMaxTime));
}

}  // namespace lumarok
