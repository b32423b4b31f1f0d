/*
 * Keeps the scroll position and cell cursor of an event list consistent with its events and window
 * size. Lookups by row move the shared merge cursor, so its own place means nothing between calls;
 * top_row and cursor_row hold what lasts. After the song changes, Recount or StartAt must run
 * before rows are used again.
 */
#include "app/views/event_list/event_list_state.h"

#include <algorithm>

namespace lumarok {
namespace {

uint32_t RowsBefore(uint32_t row, int64_t count) {
  // The subtraction is done in 64 bits, so 3 rows less 5 gives 0 and does not wrap.
  return std::max<int64_t>(row - count, 0);
}

}  // namespace

std::optional<ListedEvent> EventListState::EventInRow(uint32_t row) {
  events.MergeCursorSeekIndex(SeekOrigin::Start, row);
  return events.MergeCursorEvent();
}

std::optional<ListedEvent> EventListState::EventNearCursor() {
  // In an empty list this asks for row 0, which is the end row, and so answers nothing.
  return EventInRow(std::min(cursor_row, RowsBefore(events.Total(), 1)));
}

uint32_t EventListState::MaxTop() const {
  // Puts the end row on the last whole line: 100 events in 20 rows give 81, and 81 + 19 = 100.
  return RowsBefore(events.Total(), rows - 1);
}

bool EventListState::CursorInView() const {
  return cursor_row >= top_row && cursor_row - top_row <= rows;
}

void EventListState::Recount() {
  events.MergeCursorRecount();
  top_row = std::min(top_row, events.Total());
  cursor_row = std::min(cursor_row, events.Total());
}

void EventListState::StartAt(uint32_t tick) {
  events.MergeCursorRecount();
  top_row = cursor_row = events.MergeCursorSeekTime(tick);
}

void EventListState::FollowNow(uint32_t now) {
  if (events.Total() == 0) return;
  const std::optional<ListedEvent> listed = EventNearCursor();
  if (!listed) return StartAt(now);
  // The cursor may be on any of the events at Now: it was the cursor that put Now there.
  const bool rewound_past_end_row = cursor_row == events.Total() && listed->event.Time() == 0;
  if (listed->event.Time() == now && !rewound_past_end_row) return;
  const uint32_t row = events.MergeCursorSeekTime(now);
  if (row == cursor_row && !rewound_past_end_row) return;
  cursor_row = row;
  if (row < top_row || row >= top_row + rows) top_row = row;
}

void EventListState::ScrollLine(int direction) {
  // Adding -1 to an unsigned row wraps to the row before, which is right only because top_row is
  // above 0 here.
  if (direction < 0 ? top_row > 0 : top_row < MaxTop()) top_row += direction;
}

void EventListState::CentreCursor() {
  top_row = RowsBefore(cursor_row, rows / 2);
}

void EventListState::StepColumn(int direction) {
  const int column = cursor_column + direction;
  if (column < kTrackColumn || column > kDurationColumn) return;
  cursor_column = column;
  const int right_end = EventColumnStart(column + 1) - EventColumnStart(first_column);
  // Going right, the list scrolls by one column at most, and not past the cursor's own column.
  if (direction < 0 ? column < first_column : right_end > characters && first_column < column) {
    first_column += direction;
  }
}

void EventListState::StepRow(int direction) {
  if (cursor_row == (direction < 0 ? 0 : events.Total())) return;
  cursor_row += direction;
  if (direction < 0 ? cursor_row < top_row : cursor_row >= top_row + rows) ScrollLine(direction);
}

void EventListState::PageUp() {
  if (top_row < rows) return GoToTop();
  top_row -= rows;
  cursor_row = RowsBefore(cursor_row, rows);
}

void EventListState::PageDown() {
  if (top_row + rows > MaxTop()) return GoToBottom();
  top_row += rows;
  cursor_row = cursor_row + rows <= MaxTop() ? cursor_row + rows : top_row;
}

void EventListState::GoToTop() {
  top_row = cursor_row = 0;
}

void EventListState::GoToBottom() {
  top_row = MaxTop();
  cursor_row = events.Total();
}

void EventListState::CarryCursorTo(uint32_t row) {
  // Cursor 30 under top 20, carried to row 45, gives top 35. The difference is signed because
  // scrolling can leave the cursor above the top.
  top_row = RowsBefore(row, int64_t{cursor_row} - top_row);
  cursor_row = row;
}

void EventListState::ChaseCursorTo(uint32_t row) {
  if (row == cursor_row) return;
  cursor_row = row;
  if (row < top_row) {
    top_row = row <= rows ? 0 : row - rows + 1;
  } else if (row > top_row + rows) {
    top_row = row;
  }
}

}  // namespace lumarok
