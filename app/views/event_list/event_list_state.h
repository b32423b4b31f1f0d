#pragma once

#include <cstdint>
#include <optional>

#include "app/views/event_list/event_columns.h"
#include "app/views/event_list/merge_cursor.h"

namespace lumarok {

// What part of its events a list shows, and where its cell cursor is. A row is an index of
// `events`; the row after the last event is the empty end row.
struct EventListState {
  MergeCursor events;
  uint32_t top_row = 0;
  uint32_t cursor_row = 0;
  int first_column = kMarginColumn;
  int cursor_column = kTrackColumn;
  // What fits into the window.
  uint32_t rows = 1;
  int characters = kEventListWidth;

  std::optional<ListedEvent> EventInRow(uint32_t row);
  // On the end row, the last event.
  std::optional<ListedEvent> EventNearCursor();
  uint32_t MaxTop() const;
  // The row that is cut off at the bottom counts.
  bool CursorInView() const;

  // After a change of the song.
  void Recount();
  void StartAt(uint32_t tick);
  void FollowNow(uint32_t now);

  void ScrollLine(int direction);
  void CentreCursor();
  // These all move the cursor, and scroll as needed. A direction is -1 or 1.
  void StepColumn(int direction);
  void StepRow(int direction);
  void PageUp();
  void PageDown();
  void GoToTop();
  void GoToBottom();
  // For an event that an edit has moved: the first keeps it where it was in the window, the second
  // scrolls only when it has left that.
  void CarryCursorTo(uint32_t row);
  void ChaseCursorTo(uint32_t row);
};

}  // namespace lumarok
