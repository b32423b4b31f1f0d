/*
 * Lays out an event list on pages of fixed-width columns. Begin must come first: it builds the
 * sheet from the current font, measures it and recounts the events, and the page count and drawing
 * rest on those numbers. Each page seeks its own first event, so pages can be drawn in any order.
 */
#include "app/views/event_list/event_pages.h"

#include <algorithm>

#include "app/shell/controls/drawing.h"
#include "app/shell/document/song_baggage.h"
#include "app/shell/printing/print_dialogs.h"
#include "app/views/event_list/event_cells.h"
#include "app/views/event_list/event_columns.h"

namespace lumarok {
namespace {

constexpr size_t kLongestText = 195;

}  // namespace

bool EventPages::Begin(const PrintInfo& info) {
  sheet_.emplace(info, font_);
  const int line_height = std::max(sheet_->LineHeight(), 1);
  const int titles_height = line_height + line_height / 4;
  char_width_ = sheet_->Metrics().averageCharWidth();
  first_row_y_ = sheet_->Body().top() + titles_height;
  // At least one row, because PageCount divides by this. With lines of 20 and a body of 1000, the
  // titles take 25 and 975 / 20 leaves 48 rows.
  rows_per_page_ = std::max((sheet_->Body().height() - titles_height) / line_height, 1);
  events_.MergeCursorRecount();
  return true;
}

int EventPages::PageCount() {
  // Rounds up: 100 events at 48 rows make 147 / 48 = 3 pages, and no events make 47 / 48 = 0.
  return (events_.Total() + rows_per_page_ - 1) / rows_per_page_;
}

int EventPages::ColumnLeft(int column) const {
  return sheet_->Body().left() +
         (EventColumnStart(column) - EventColumnStart(kTrackColumn)) * char_width_;
}

int EventPages::ColumnRight(int column) const {
  return ColumnLeft(column) + kEventColumns[column].width * char_width_;
}

void EventPages::DrawTitles(QPainter& painter) const {
  const QRect& body = sheet_->Body();
  for (int column = kTrackColumn; column <= kValueColumn; ++column) {
    sheet_->DrawText(painter, {ColumnLeft(column), body.top()},
                     column == kMbtColumn ? "M:B:T" : kEventColumns[column].title);
    const int x = ColumnRight(column) + char_width_ / 2;
    // The value title stands over the columns up to the duration, so no line follows it.
    if (column < kValueColumn) FillRectAnyDC(painter, x, body.top(), x, body.bottom());
  }
  sheet_->DrawRule(painter, body.top() + sheet_->LineHeight() + 1);
}

void EventPages::DrawPage(QPainter& painter, int page) {
  sheet_->Start(
      painter,
      QString("\"%1\"  Page %2").arg(GetSongTitle(shell_.document), QString::number(page)));
  DrawTitles(painter);
  // Pages count from 1: page 3 of 48 rows starts at index 96.
  events_.MergeCursorSeekIndex(SeekOrigin::Start, int64_t{page - 1} * rows_per_page_);
  for (int row = 0; row < rows_per_page_; ++row, events_.MergeCursorNext()) {
    const std::optional<ListedEvent> listed = events_.MergeCursorEvent();
    if (!listed) break;
    for (int column = kTrackColumn; column <= kDurationColumn; ++column) {
      const auto [text, at_left] = EventCellText(shell_, *listed, column, kLongestText);
      // Text that is not at the left ends at the column's right edge, so its width is taken off
      // there.
      const int x = at_left ? ColumnLeft(column)
                            : ColumnRight(column) - sheet_->Metrics().horizontalAdvance(text);
      sheet_->DrawText(painter, {x, first_row_y_ + row * sheet_->LineHeight()}, text);
    }
  }
}

bool EventPages::Configure(QWidget* owner) {
  return ChoosePrintFont(font_, FontPitch::Fixed, owner);
}

}  // namespace lumarok
