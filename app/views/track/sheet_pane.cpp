/*
 * Turns Qt's events into calls of the hooks that each pane fills in, after dealing with what the
 * panes share. The value of the row scroll bar is the scroll position itself: the row geometry is
 * worked out from it, and scrolling sets the bar, whose signal then repaints. While a drag is on,
 * keys and mouse moves go to it instead of the pane's hooks. EndDrag is the one way out of a drag,
 * and a release follows it with Drop. SetOtherPane must have been called before a pane is
 * activated, since the panes switch each other off through other_.
 */
#include "app/views/track/sheet_pane.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/shell/controls/drawing.h"
#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/colors.h"
#include "app/views/track/track_cells.h"

namespace lumarok {

QPixmap BlankPicture(QSize size, qreal scale) {
  // The pixmap has real pixels, so 10 by 16 at a scale of 1.5 becomes 15 by 24. With the ratio
  // set, a painter still works in the 10 by 16.
  QPixmap picture(size * scale);
  picture.setDevicePixelRatio(scale);
  picture.fill(Qt::transparent);
  return picture;
}

void PaneDrag::PaintDragLine(QPainter& painter, int x) {
  constexpr int kThickness = 2;
  // The difference to white inverts each colour channel. The mode stays set on the painter, so
  // whatever is drawn after this comes out inverted as well.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(x, 0, kThickness, painter.device()->height(), Qt::white);
}

SheetPane::SheetPane(Shell& shell, const char* class_name, QScrollBar& rows, QScrollBar& columns,
                     QWidget* view)
    : QWidget(view), shell_(shell), columns_bar_(columns), rows_bar_(rows) {
  setObjectName(class_name);
  // Qt does not clear the widget before a paint event, so paintEvent has to fill the whole area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
  // This makes Qt deliver the right button as ordinary mouse presses, which PressRight depends on.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Without tracking, moves would arrive only with a button down, and Hover would not be called
  // for a free pointer.
  setMouseTracking(true);
  for (const QScrollBar* bar : {&rows, &columns}) {
    connect(bar, &QScrollBar::valueChanged, this, [this] {
      // The in-place editor would otherwise stay where it is while its cell scrolls away beneath
      // it.
      CancelInlineEdit(*this);
      update();
    });
  }
}

void SheetPane::Activate() {
  // setFocus below leads to focusInEvent, which calls this again. The flag is set by then, so the
  // second call ends here.
  if (std::exchange(active_, true)) return;
  other_->active_ = false;
  parentWidget()->setFocusProxy(this);
  setFocus();
  UpdateBothPanes();
}

void SheetPane::CancelMode() {
  // No Drop follows, so the drag is cancelled and not carried out.
  EndDrag();
  CancelInlineEdit(*this);
}

int SheetPane::TopTrack() const {
  return rows_bar_.value();
}

int SheetPane::VisibleRows() const {
  // A row that is cut off at the bottom does not count: 200 pixels with rows of 16 make 12 rows,
  // less 2 headings, so 10. It is at least 1, so that paging still moves in a tiny window.
  return std::clamp(height() / RowHeight() - kHeadingRows, 1, kTrackCount);
}

int SheetPane::CharWidth() const {
  return shell_.fonts.char_width;
}

int SheetPane::RowHeight() const {
  return shell_.fonts.line_height;
}

QRect SheetPane::RowRect(int track) const {
  // Also good for tracks above the top one: TopTrack() - 1 gives the second row of the headings,
  // where the measure numbers are painted.
  return {0, (track - TopTrack() + kHeadingRows) * RowHeight(), width(), RowHeight()};
}

int SheetPane::RowAt(int y) const {
  // Division rounds towards zero, so without the test a y just above the pane would pass for row
  // 0.
  return y < 0 ? -1 : y / RowHeight();
}

QRect SheetPane::GridRect() const {
  return QRect(RowRect(TopTrack()).topLeft(), RowRect(kTrackCount - 1).bottomRight()) & rect();
}

std::pair<int, int> SheetPane::TracksIn(const QRect& area) const {
  // For an area within the headings the end can lie before the first: with top track 5 and only
  // row 0 touched, this gives 5 and 4. Loops must therefore test with `<`.
  return {std::max(TrackAt(area.top()), TopTrack()),
          std::min(TrackAt(area.bottom()) + 1, kTrackCount)};
}

void SheetPane::ScrollRows(int rows) {
  rows_bar_.setValue(TopTrack() + rows);
}

void SheetPane::MoveTrackCursor(int track) {
  if (track != shell_.document.current_track) SetCurrentTrack(shell_, track);
}

void SheetPane::UpdateBothPanes() {
  update();
  other_->update();
}

bool SheetPane::RevealCurrentTrack() {
  const int row = shell_.document.current_track - TopTrack();
  if (row >= 0 && row < VisibleRows()) return false;
  // Puts the track in the middle: with track 40, top track 0 and 10 visible rows, the rows move by
  // 35 and the track lands in row 5.
  ScrollRows(row - VisibleRows() / 2);
  return true;
}

void SheetPane::MoveCursorBy(int tracks, bool scroll_along) {
  // When the cursor is out of sight, the key just brings it back, and the next one moves it.
  if (RevealCurrentTrack()) return;
  const int track = std::clamp(shell_.document.current_track + tracks, 0, kTrackCount - 1);
  if (scroll_along) ScrollRows(tracks);
  // Moves the top track no further than needed to show the cursor. For track 12 with 10 visible
  // rows the top must be from 3 to 12, so a top of 2 becomes 3.
  rows_bar_.setValue(std::clamp(TopTrack(), track - VisibleRows() + 1, track));
  MoveTrackCursor(track);
}

// ---- Painting

void SheetPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), shell_.colors.GetBackgroundBrush());
  Paint(painter, event->rect());
  if (drag_) drag_->Paint(painter);
}

void SheetPane::PaintRule(QPainter& painter, const QRect& line) const {
  // At full strength, so close a grid would drown what stands in it. The colour is mixed here
  // because a translucent line is slow to paint.
  constexpr float kStrength = 0.3f;
  const QColor paper = shell_.colors.ColorOf(ScreenElement::WindowBackground);
  const QColor ink = shell_.colors.ColorOf(ScreenElement::Rules);
  painter.fillRect(line, QColor::fromRgbF(std::lerp(paper.redF(), ink.redF(), kStrength),
                                          std::lerp(paper.greenF(), ink.greenF(), kStrength),
                                          std::lerp(paper.blueF(), ink.blueF(), kStrength)));
}

void SheetPane::PaintRowRules(QPainter& painter, const QRect& area) const {
  const auto [first, end] = TracksIn(area);
  // Starts one track early, for the rule above the first track. That one is painted even when the
  // range is empty, which keeps the line below the headings.
  for (int track = first - 1; track < std::max(first, end); ++track) {
    PaintRule(painter, {0, RowRect(track).bottom(), width(), 1});
  }
}

void SheetPane::PaintCursor(QPainter& painter, const QRect& cell) const {
  // The frame moves up onto the rule above the cell and stays off the cell's own rule: a cell from
  // 32 to 47 is framed from 31 to 46.
  if (active_ && cell.intersects(GridRect())) XorFrameRect(painter, cell.adjusted(0, -1, -1, -1));
}

// ---- The keyboard

void SheetPane::keyPressEvent(QKeyEvent* event) {
  // The copy keeps the drag alive if it is cancelled during its own PressKey. A key that the drag
  // has no use for is swallowed, so the cursor cannot move under it.
  if (const std::shared_ptr drag = drag_) {
    if (drag->PressKey(event->key())) EndDrag();
  } else if (!PressSharedKey(*event) && !PressKey(*event)) {
    event->ignore();
  }
}

bool SheetPane::PressSharedKey(const QKeyEvent& key) {
  const int current = shell_.document.current_track;
  const auto move = [this](int tracks, bool scroll_along) {
    MoveCursorBy(tracks, scroll_along);
    return true;
  };
  switch (key.key()) {
    case Qt::Key_Up:
      return move(-1, false);
    case Qt::Key_Down:
      return move(1, false);
    case Qt::Key_PageUp:
      return move(-VisibleRows(), true);
    case Qt::Key_PageDown:
      return move(VisibleRows(), true);
    case Qt::Key_Home:
      return move(-kTrackCount, true);
    case Qt::Key_End:
      return move(kTrackCount, true);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      other_->Activate();
      return true;
    case Qt::Key_Space:  // With Shift: alone it is Play, and never gets here.
    case Qt::Key_Comma:
      SetTrackSelected(shell_, current, !shell_.document.tracks[current].selected);
      UpdateBothPanes();
      return true;
    default:
      return false;
  }
}

// ---- The mouse

void SheetPane::BeginDrag(std::shared_ptr<PaneDrag> drag) {
  drag_ = std::move(drag);
  update();
}

std::shared_ptr<PaneDrag> SheetPane::EndDrag() {
  // drag_ is emptied before End runs, so a nested call finds nothing to end. The caller gets the
  // drag back, or null if there was none.
  const std::shared_ptr drag = std::exchange(drag_, nullptr);
  if (drag) {
    unsetCursor();
    update();
    drag->End();
  }
  return drag;
}

void SheetPane::mousePressEvent(QMouseEvent* event) {
  // Another button pressed during a drag neither starts a second one nor moves the focus.
  if (drag_) return;
  Activate();
  if (TrackAt(event->pos().y()) >= kTrackCount) return MessageBeep();
  if (event->button() == Qt::LeftButton) PressLeft(*event);
  if (event->button() == Qt::RightButton) PressRight(*event);
}

void SheetPane::mouseMoveEvent(QMouseEvent* event) {
  if (!event->buttons().testFlag(Qt::LeftButton)) EndDrag();  // Its release went elsewhere.
  if (const std::shared_ptr drag = drag_) {
    drag->Move(*event);
  } else {
    Hover(*event);
  }
}

void SheetPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The order is End, then Drop, and by then the pane is free for a new drag.
  if (const std::shared_ptr drag = EndDrag()) drag->Drop(*event);
}

void SheetPane::wheelEvent(QWheelEvent* event) {
  const QPoint turn = event->angleDelta();
  const bool sideways = std::abs(turn.x()) > std::abs(turn.y());
  QApplication::sendEvent(sideways ? &columns_bar_ : &rows_bar_, event);
  // Accepted even if the bar could not scroll any further, so that the turn does not go on to the
  // parent.
  event->accept();
}

}  // namespace lumarok
