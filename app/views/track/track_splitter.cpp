/*
 * Sets the track pane's width, in whole characters, by dragging or double-clicking the bar between
 * the panes. During a drag just the rubber band moves; the columns change and on_moved is called
 * on release.
 */
#include "app/views/track/track_splitter.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <qdrawutil.h>

namespace lumarok {

TrackSplitter::TrackSplitter(TrackColumns& columns, int char_width, QWidget* view)
    : QWidget(view),
      columns_(columns),
      char_width_(char_width),
      bar_(new QRubberBand(QRubberBand::Line, view)) {
  setObjectName("TV.3");
  setCursor(Qt::SplitHCursor);
}

void TrackSplitter::CancelMode() {
  grip_.reset();
  bar_->hide();
}

void TrackSplitter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  qDrawShadePanel(&painter, rect(), palette(), /*sunken=*/false, 1, &palette().button());
}

void TrackSplitter::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  grip_ = event->pos().x();
  bar_->setGeometry(geometry());
  bar_->raise();
  bar_->show();
}

void TrackSplitter::mouseMoveEvent(QMouseEvent* event) {
  if (grip_) bar_->move(PaneWidthAt(*event) * char_width_, 0);
}

void TrackSplitter::mouseReleaseEvent(QMouseEvent* event) {
  if (!grip_ || event->button() != Qt::LeftButton) return;
  // The width is read before CancelMode clears grip_, which PaneWidthAt needs.
  SetPaneWidth(PaneWidthAt(*event));
  CancelMode();
}

void TrackSplitter::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The width is kept just when it is short of the full one, so the next double click can bring it
  // back.
  if (columns_.PaneWidth() < columns_.FullWidth()) {
    former_width_ = columns_.PaneWidth();
    SetPaneWidth(columns_.FullWidth());
  } else if (former_width_) {
    SetPaneWidth(*former_width_);
  }
}

int TrackSplitter::PaneWidthAt(const QMouseEvent& event) const {
  // In the view's coordinates: a bar at x 200, held at 2 with the pointer at 43, gives 241, which
  // at 8 pixels a character rounds to 30.
  const qreal left = x() + event.pos().x() - *grip_;
  return std::clamp(qRound(left / char_width_), 0, columns_.FullWidth());
}

void TrackSplitter::SetPaneWidth(int width) {
  columns_.SetPaneWidth(width);
  on_moved();
}

}  // namespace lumarok
