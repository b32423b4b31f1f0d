/*
 * Turns the mouse events of an event list's table into marking From and Thru, moving the cell
 * cursor, stepping a value or sounding an event. A left press chooses the mode by its place and
 * the Shift key, moves then act according to that mode, and EndDrag returns to None. Mouse events
 * stop in the filter, so the table itself gets none of them.
 */
#include "app/views/event_list/event_list_mouse.h"

#include <algorithm>
#include <chrono>

#include <QMouseEvent>

#include "app/shell/commands/position_commands.h"
#include "app/shell/controls/pointer.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"

namespace lumarok {
namespace {

// The pace while the pointer rests outside the rows; each mouse move out there scrolls a line at
// once and restarts the wait.
constexpr std::chrono::milliseconds kAutoScrollInterval{100};

}  // namespace

EventListMouse::EventListMouse(Shell& shell, EventListState& state, EventTable& table,
                               EventEditor& editor)
    : shell_(shell), state_(state), table_(table), editor_(editor), audition_(shell) {
  table.installEventFilter(this);
  auto_scroll_.setSingleShot(true);
  auto_scroll_.callOnTimeout([this] { DragRange(); });
}

bool EventListMouse::eventFilter(QObject*, QEvent* event) {
  const auto* mouse = dynamic_cast<QMouseEvent*>(event);
  if (!mouse) return false;
  if (mouse->isBeginEvent() || mouse->type() == QEvent::MouseButtonDblClick) {
    // A second button pressed during a drag must not start another action; DragValue reads the
    // right button from the move events instead.
    if (!IsCaptured()) Press(*mouse);
  } else if (mouse->isEndEvent()) {
    if (mouse->button() == Qt::LeftButton) EndDrag();
  } else if (mode_ == Mode::Range) {
    last_y_ = mouse->pos().y();
    DragRange();
  } else if (mode_ == Mode::Value) {
    DragValue(*mouse);
  }
  return true;
}

void EventListMouse::EndDrag() {
  mode_ = Mode::None;
  last_y_.reset();
  // DragRange reads last_y_ unchecked, so the timer must not fire once that is empty.
  auto_scroll_.stop();
  audition_.Stop();
}

void EventListMouse::Press(const QMouseEvent& event) {
  if (shell_.document.playing) return MessageBeep();
  if (event.button() != Qt::LeftButton || event.pos().y() < shell_.fonts.line_height) return;
  if (event.pos().x() < EventColumnStart(kTrackColumn) * shell_.fonts.char_width) {
    PressInMargin(event);
  } else {
    PressInCell(event);
  }
}

// ---- From and Thru

void EventListMouse::PressInMargin(const QMouseEvent& event) {
  if (!(event.modifiers() & Qt::ShiftModifier)) {
    mode_ = Mode::Range;
    // Makes the first DragRange set both ends to the pressed event's time, dropping the old range.
    range_begun_ = false;
    last_y_ = event.pos().y();
    return DragRange();
  }
  if (const std::optional<ListedEvent> listed = state_.EventInRow(table_.RowAt(event.pos().y()))) {
    const uint32_t time = listed->event.Time();
    // Shift only widens the range: with 100..200 marked, an event at 300 gives 100..300, and one
    // at 150 changes nothing.
    SetMarkedRange(shell_, std::min(shell_.document.from, time),
                   std::max(shell_.document.thru, time));
  }
}

void EventListMouse::DragRange() {
  // A y below the table is cut to its last pixel, so a difference from last_y_ means below, and an
  // equal y in the title row means above.
  const int y = std::min(*last_y_, table_.height() - 1);
  if (y < shell_.fonts.line_height || y != *last_y_) {
    state_.ScrollLine(y == *last_y_ ? -1 : 1);
    table_.ShowState();
    auto_scroll_.start(kAutoScrollInterval);
  }
  const std::optional<ListedEvent> listed = state_.EventInRow(table_.RowAt(y));
  if (!listed) return;
  const uint32_t time = listed->event.Time();
  SetMarkedRange(shell_,
                 std::exchange(range_begun_, true) ? std::min(shell_.document.from, time) : time,
                 time);
}

// ---- Cells

void EventListMouse::PressInCell(const QMouseEvent& event) {
  const uint32_t row = table_.RowAt(event.pos().y());
  const std::optional<int> column = table_.ColumnAt(event.pos().x());
  // A row equal to Total() is the end row, which may hold the cursor.
  if (!column || row > state_.events.Total()) return MessageBeep();
  table_.MoveCursor([&](EventListState& state) {
    state.cursor_row = row;
    state.cursor_column = *column;
  });
  if (event.modifiers() & Qt::ShiftModifier) {
    audition_.Start(state_.EventInRow(row));
    // Without a sounding event there is nothing for a release to stop, so the mouse stays
    // uncaptured.
    if (audition_.IsSounding()) mode_ = Mode::Audition;
  } else if (event.type() == QEvent::MouseButtonDblClick) {
    editor_.EventListEditCell({});
  } else {
    mode_ = Mode::Value;
  }
}

void EventListMouse::DragValue(const QMouseEvent& event) {
  const QPoint place = event.pos();
  // The first move after a press has no last_y_ and so gives distance 0; it only sets the starting
  // point.
  const int distance = place.y() - std::exchange(last_y_, place.y()).value_or(place.y());
  if (distance == 0) return;
  const bool up = distance < 0;

  // The pointer stays in the cell, clear of its text, where the desktop allows that.
  const QRect cell = table_.CursorRect();
  const QPoint rest(cell.right(), std::clamp(place.y(), cell.top(), cell.bottom()) + (up ? 1 : -1));
  // The move event that this jump causes then has distance 0 and does not step the value again.
  if (MovePointer(event, rest - place)) last_y_ = rest.y();

  const bool large = event.buttons() & Qt::RightButton;
  // One step for each move event, whatever its distance.
  editor_.EventListEditCell({up ? (large ? ']' : '+') : (large ? '[' : '-')});
}

}  // namespace lumarok
