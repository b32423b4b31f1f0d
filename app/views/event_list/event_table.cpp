#include "app/views/event_list/event_table.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>

#include "app/shell/controls/drawing.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/views/event_list/event_cells.h"

namespace lumarok {
namespace {

constexpr size_t kLongestText = 63;
constexpr int kRowsOutOfView = 2;

}  // namespace

EventTable::EventTable(Shell& shell, EventListState& state) : shell_(shell), state_(state) {
  // Qt then does not clear the widget before a paint, so paintEvent has to fill the whole area
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

// ---- Geometry

int EventTable::ColumnLeft(int column) const {
  return (EventColumnStart(column) - EventColumnStart(state_.first_column)) *
         shell_.fonts.char_width;
}

QRect EventTable::CellRect(uint32_t row, int column) const {
  const int line = 1 + std::clamp<int64_t>(int64_t{row} - state_.top_row, -kRowsOutOfView,
                                           state_.rows + kRowsOutOfView);
  const int line_height = shell_.fonts.line_height;
  const int left = ColumnLeft(column);
  return {left, line * line_height, ColumnLeft(column + 1) - left, line_height};
}

uint32_t EventTable::RowAt(int y) const {
  return state_.top_row + std::max(y / shell_.fonts.line_height - 1, 0);
}

std::optional<int> EventTable::ColumnAt(int x) const {
  for (int column = state_.first_column; column <= kDurationColumn; ++column) {
    if (x < ColumnLeft(column + 1)) return column;
  }
  return std::nullopt;
}

void EventTable::resizeEvent(QResizeEvent*) {
  // Counts whole rows below the titles: 340 pixels at 16 are 21 lines, so 20 rows. It stays at
  // least 1 because the state subtracts 1 from it.
  state_.rows = std::max(height() / shell_.fonts.line_height - 1, 1);
  state_.characters = width() / shell_.fonts.char_width;
  // Once every column fits, a sideways scroll would only hide some of them.
  if (state_.characters > kEventListWidth) state_.first_column = kMarginColumn;
  ShowState();
}

// ---- Following the state

void EventTable::UpdateCursorFrame(const QRect& cell) {
  update(cell.adjusted(-kXorFrameReach, -kXorFrameReach, kXorFrameReach, kXorFrameReach));
}

void EventTable::ShowState() {
  // Compares only the scroll position and the cursor's place, so a change in the events themselves
  // needs an update() of its own.
  if (shown_top_row_ != state_.top_row || shown_first_column_ != state_.first_column) {
    update();
  } else if (shown_cursor_ != CursorRect()) {
    UpdateCursorFrame(shown_cursor_);
    UpdateCursorFrame(CursorRect());
  }
  shown_top_row_ = state_.top_row;
  shown_first_column_ = state_.first_column;
  shown_cursor_ = CursorRect();
  // Called even when nothing has changed, and without a check: it must be set before the first
  // resize or ShowState.
  on_state_shown();
}

void EventTable::MoveCursor(const std::function<void(EventListState&)>& move) {
  const auto place = [this] { return std::pair(state_.cursor_row, state_.cursor_column); };
  const auto before = place();
  move(state_);
  ShowState();
  const Document& document = shell_.document;
  if (place() == before || document.playing) return;
  const std::optional<ListedEvent> listed = state_.EventNearCursor();
  // On the end row Now goes to the last event. Among events at the same time Now stays put, and
  // FollowNow likewise leaves the cursor alone then.
  if (listed && listed->event.Time() != document.Now()) {
    SEQSETNOW(document.CurrentSequence(), listed->event.Time());
  }
}

void EventTable::SetCursorVisible(bool visible) {
  cursor_visible_ = visible;
  UpdateCursorFrame(CursorRect());
}

// ---- Painting

void EventTable::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const int line_height = shell_.fonts.line_height;
  painter.fillRect(event->rect(), shell_.colors.GetBackgroundBrush());
  if (event->rect().top() < line_height) PaintTitles(painter);
  const QRect marked = PaintEvents(painter, event->rect());
  PaintRules(painter);
  // Difference with white inverts what is already painted, so the marked rows must come after the
  // text and rules.
  painter.setCompositionMode(QPainter::CompositionMode_Difference);
  painter.fillRect(marked, Qt::white);
  // Keeps the frame of a cursor scrolled off the top out of the titles.
  painter.setClipRect(rect().adjusted(0, line_height, 0, 0));
  if (cursor_visible_) XorFrameRect(painter, CursorRect());
}

void EventTable::PaintTitles(QPainter& painter) const {
  painter.setFont(shell_.fonts.ui);
  painter.setPen(shell_.colors.ColorOf(ScreenElement::WindowText));
  for (int column = state_.first_column; column <= kValueColumn; ++column) {
    const int left = ColumnLeft(column);
    // The value title is centred over all columns from the value to the duration.
    const int right = ColumnLeft((column == kValueColumn ? kDurationColumn : column) + 1);
    painter.drawText(QRect(left, 0, right - left, shell_.fonts.line_height),
                     Qt::AlignCenter | Qt::TextDontClip, kEventColumns[column].title);
  }
}

QRect EventTable::PaintEvents(QPainter& painter, const QRect& area) {
  const Document& document = shell_.document;
  const int line_height = shell_.fonts.line_height;
  painter.setFont(shell_.fonts.ui_bold);
  QRect marked;
  for (uint32_t row = RowAt(area.top()); row <= RowAt(area.bottom()); ++row) {
    const std::optional<ListedEvent> listed = state_.EventInRow(row);
    if (!listed) break;
    const int y = CellRect(row, kMarginColumn).top();
    PaintEvent(painter, *listed, y);
    const uint32_t time = listed->event.Time();
    // Both ends count. Rows are in time order, so the marked ones adjoin and their union takes in
    // no unmarked row.
    if (time >= document.from && time <= document.thru) marked |= QRect(0, y, width(), line_height);
  }
  return marked;
}

void EventTable::PaintEvent(QPainter& painter, const ListedEvent& listed, int y) {
  const int char_width = shell_.fonts.char_width;
  // The rule takes the row's first pixel.
  const int top = y + (shell_.fonts.line_height + 1 - painter.fontMetrics().height()) / 2;
  painter.setPen(shell_.colors.ColorOf(ColorElementOf(ListedKindOf(shell_, listed.event))));
  for (int column = state_.first_column; column <= kDurationColumn; ++column) {
    const auto [text, at_left] = EventCellText(shell_, listed, column, kLongestText);
    if (text.isEmpty()) continue;
    const QStaticText& shaped = shaped_texts_.Of(painter, text);
    // The space left beside the text; adding it aligns the text right. A column 48 pixels wide
    // with a text of 30 leaves 18.
    const int room = kEventColumns[column].width * char_width - qRound(shaped.size().width());
    painter.drawStaticText(ColumnLeft(column) + char_width / 2 + (at_left ? 0 : room), top, shaped);
  }
}

void EventTable::PaintRules(QPainter& painter) const {
  const QColor color = shell_.colors.ColorOf(ScreenElement::Rules);
  // Runs to the bottom even where there are no events, so an empty list still shows its grid.
  for (int y = shell_.fonts.line_height; y < height(); y += shell_.fonts.line_height) {
    painter.fillRect(0, y, width(), 1, color);
  }
  for (int column = state_.first_column + 1; column <= kValueColumn; ++column) {
    painter.fillRect(ColumnLeft(column), 0, 1, height(), color);
  }
}

}  // namespace lumarok
