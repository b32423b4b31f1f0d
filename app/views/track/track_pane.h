#pragma once

#include <functional>
#include <optional>

#include "app/views/shaped_texts.h"
#include "app/views/track/sheet_pane.h"
#include "app/views/track/track_columns.h"

namespace lumarok {

// A row for each track, and a column for each of its parameters.
class TrackPane : public SheetPane {
 public:
  TrackPane(Shell& shell, TrackColumns& columns, QScrollBar& rows_bar, QScrollBar& columns_bar,
            QWidget* view);

  // Columns go by their position.
  QRect CellRect(int position, int track) const;
  int ColumnLeft(int position) const;
  int ColumnRight(int position) const;
  std::optional<int> ColumnAt(int x) const;
  int CursorColumn() const { return cursor_column_; }

  // At the cursor. `key` is as for EditTrackCell.
  void EditCell(char key, QChar first_character = {});

  // A column has been moved or resized.
  std::function<void()> on_columns_changed;

 private:
  bool PressKey(const QKeyEvent& key) override;
  void PressLeft(const QMouseEvent& event) override;
  void PressRight(const QMouseEvent& event) override;
  void Hover(const QMouseEvent& event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

  bool PressCharacter(const QKeyEvent& key);
  void MoveCursorColumn(int columns);
  void RevealCursorColumn();
  void PressTitle(int x);
  std::optional<int> ColumnEdgeAt(int x) const;

  void Paint(QPainter& painter, const QRect& area) override;
  void PaintTitles(QPainter& painter) const;
  void PaintNumber(QPainter& painter, int track);
  void PaintParameters(QPainter& painter, int track, const QPixmap& check_mark);
  QRect TextRect(int position, int track) const;

  TrackColumns& columns_;
  int cursor_column_ = 1;
  ShapedTexts plain_texts_;
  ShapedTexts bold_texts_;
};

}  // namespace lumarok
