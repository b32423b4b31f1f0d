/*
 * Declares the print source for an event list, with the measurements that Begin leaves for the
 * drawing.
 */
#pragma once

#include <optional>

#include "app/shell/printing/page_source.h"
#include "app/shell/printing/text_page.h"
#include "app/shell/shell.h"
#include "app/views/event_list/merge_cursor.h"

namespace lumarok {

// An event list on paper. An empty one has no pages.
class EventPages : public PageSource {
 public:
  // Configure changes `font`.
  EventPages(const Shell& shell, MergeCursor events, QFont& font)
      : shell_(shell), events_(std::move(events)), font_(font) {}

  bool Begin(const PrintInfo& info) override;
  int PageCount() override;
  // Page numbers start at 1; this tests the upper end only.
  bool PageExists(int page) override { return page <= PageCount(); }
  void DrawPage(QPainter& painter, int page) override;
  bool CanConfigure() const override { return true; }
  bool Configure(QWidget* owner) override;

 private:
  int ColumnLeft(int column) const;
  int ColumnRight(int column) const;
  void DrawTitles(QPainter& painter) const;

  const Shell& shell_;
  // Its own cursor, so printing does not move the one behind the window.
  MergeCursor events_;
  QFont& font_;
  // Empty until Begin, and the drawing methods use it unchecked.
  std::optional<TextPage> sheet_;
  int char_width_ = 0;
  int first_row_y_ = 0;
  // Starts at 1 so that PageCount can divide before Begin.
  int rows_per_page_ = 1;
};

}  // namespace lumarok
