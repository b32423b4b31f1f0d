#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "app/shell/shell.h"
#include "app/views/event_list/event_list_state.h"
#include "app/views/shaped_texts.h"

namespace lumarok {

// The rows and columns of an event list. It reads the events it shows each time it paints.
class EventTable : public QWidget {
 public:
  EventTable(Shell& shell, EventListState& state);

  // A row that is far out of view gets a rectangle just out of view.
  QRect CellRect(uint32_t row, int column) const;
  QRect CursorRect() const { return CellRect(state_.cursor_row, state_.cursor_column); }
  // Below the title row, also where there are no more events.
  uint32_t RowAt(int y) const;
  std::optional<int> ColumnAt(int x) const;

  // Repaints what scrolling and moves of the cursor have changed since the last call.
  void ShowState();
  // Runs `move` on the state. While the song is stopped, Now follows a cursor that has moved.
  void MoveCursor(const std::function<void(EventListState&)>& move);
  void SetCursorVisible(bool visible);

  std::function<void()> on_state_shown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int ColumnLeft(int column) const;
  void PaintTitles(QPainter& painter) const;
  // Answers the rows that lie within From..Thru.
  QRect PaintEvents(QPainter& painter, const QRect& area);
  void PaintEvent(QPainter& painter, const ListedEvent& listed, int y);
  void PaintRules(QPainter& painter) const;
  void UpdateCursorFrame(const QRect& cell);

  Shell& shell_;
  EventListState& state_;
  uint32_t shown_top_row_ = 0;
  int shown_first_column_ = 0;
  QRect shown_cursor_;
  bool cursor_visible_ = true;
  ShapedTexts shaped_texts_;
};

}  // namespace lumarok
