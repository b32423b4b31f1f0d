/*
 * Turns keys and mouse presses in the track grid into cell edits, drags and commands. Horizontal
 * places are counted from the first column shown, whose position is the value of the columns bar,
 * so a horizontal pixel result goes stale once that bar moves. The cell to work on is named by
 * cursor_column_ together with the document's current track; the mouse code sets both before it
 * edits or starts a value drag, and EditCell reads them afresh on each call.
 */
#include "app/views/track/track_pane.h"

#include <algorithm>

#include <QKeyEvent>
#include <QScrollBar>

#include "app/shell/commands/command_table.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/fonts.h"
#include "app/views/track/track_cells.h"
#include "app/views/track/track_menus.h"
#include "app/views/track/track_pane_drags.h"

namespace lumarok {
namespace {

constexpr int kTitleRow = 1;
constexpr int kNumberColumn = 0;
constexpr int kEdgeReach = 2;  // In pixels.

}  // namespace

TrackPane::TrackPane(Shell& shell, TrackColumns& columns, QScrollBar& rows_bar,
                     QScrollBar& columns_bar, QWidget* view)
    : SheetPane(shell, "TV.2", rows_bar, columns_bar, view), columns_(columns) {}

// Starts are in characters. With a first shown column that starts at 10, a column at 24 and
// characters 8 pixels wide, the result is (24 - 10) * 8 = 112. Columns scrolled off to the left
// come out negative.
int TrackPane::ColumnLeft(int position) const {
  return (columns_[position].start - columns_[columns_bar_.value()].start) * CharWidth();
}

// The one character beyond the width is the gap that TextRect splits over both sides of the text.
int TrackPane::ColumnRight(int position) const {
  return ColumnLeft(position) + (columns_[position].width + 1) * CharWidth();
}

QRect TrackPane::CellRect(int position, int track) const {
  const int left = ColumnLeft(position);
  return {left, RowRect(track).top(), ColumnRight(position) - left, RowHeight()};
}

std::optional<int> TrackPane::ColumnAt(int x) const {
  // Division rounds towards zero, so without this x = -3 would count as character 0 and hit the
  // first column shown.
  if (x < 0) return std::nullopt;
  return columns_.PositionAt(columns_[columns_bar_.value()].start + x / CharWidth());
}

// The number column is left out, so its edge cannot be dragged. Two pixels into the next column
// still mean the column on the left.
std::optional<int> TrackPane::ColumnEdgeAt(int x) const {
  for (int position = std::max(columns_bar_.value(), 1); position < TrackColumns::kCount;
       ++position) {
    if (std::abs(x - ColumnRight(position)) <= kEdgeReach) return position;
  }
  return std::nullopt;
}

void TrackPane::EditCell(char key, QChar first_character) {
  // Scrolling has to come before CellRect, or the editor would open where the cell used to be.
  if (!IsDragging()) {
    RevealCurrentTrack();
    RevealCursorColumn();
  }
  const ColumnKind kind = columns_[cursor_column_].kind;
  const QRect cell = CellRect(cursor_column_, shell_.document.current_track);
  EditTrackCell(
      shell_, *this, kind, key,
      {cell.adjusted(1, 0, 0, -1), shell_.fonts.ui_bold, CellAlignment(kind), first_character});
  UpdateBothPanes();
}

// ---- The keyboard

bool TrackPane::PressKey(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Left:
      MoveCursorColumn(-1);
      return true;
    case Qt::Key_Right:
      MoveCursorColumn(1);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      EditCell(kEnterKey);
      return true;
    case Qt::Key_Insert:
      shell_.commands.DispatchCommand(CommandId::InsertTrack);
      return true;
    case Qt::Key_Delete:
      shell_.commands.DispatchCommand(CommandId::DeleteTrack);
      return true;
    default:
      return PressCharacter(key);
  }
}

bool TrackPane::PressCharacter(const QKeyEvent& key) {
  const QChar character = key.text().size() == 1 ? key.text().front() : QChar();
  if (!character.isPrint() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    return false;
  }
  // The other plus and minus keys are for typing a sign.
  const QStringView steps = key.modifiers() & Qt::KeypadModifier ? u"+-" : u"[]";
  const ColumnKind kind = columns_[cursor_column_].kind;
  if (steps.contains(character)) {
    EditCell(character.toLatin1());
  } else if (kind != ColumnKind::Number && kind != ColumnKind::Status) {
    EditCell(kEnterKey, character);
  }
  // Also for Number and Status cells, where a typed character does nothing but still counts as
  // handled.
  return true;
}

void TrackPane::MoveCursorColumn(int columns) {
  if (RevealCurrentTrack()) return;
  cursor_column_ = std::clamp(cursor_column_ + columns, 0, TrackColumns::kCount - 1);
  RevealCursorColumn();
  update();
}

void TrackPane::RevealCursorColumn() {
  // With cursor column 7 and 3 as the first position that shows it, a bar at 0 goes to 3, one at 5
  // stays and one at 9 goes to 7.
  columns_bar_.setValue(
      std::clamp(columns_bar_.value(), columns_.FirstThatShows(cursor_column_), cursor_column_));
}

// ---- The mouse

void TrackPane::PressLeft(const QMouseEvent& event) {
  const QPoint place = event.pos();
  if (RowAt(place.y()) < kTitleRow) return MessageBeep();
  if (RowAt(place.y()) == kTitleRow) return PressTitle(place.x());
  const std::optional<int> column = ColumnAt(place.x());
  if (!column) return;
  const int track = TrackAt(place.y());
  if (column == kNumberColumn) return BeginDrag(NewTrackSelectionDrag(shell_, *this, track));

  cursor_column_ = *column;
  MoveTrackCursor(track);
  update();
  const ColumnKind kind = columns_[cursor_column_].kind;
  if (kind != ColumnKind::Name && kind != ColumnKind::Size) BeginDrag(NewValueDrag(*this, place));
}

void TrackPane::PressTitle(int x) {
  const std::optional<int> column = ColumnAt(x);
  if (const std::optional<int> edge = ColumnEdgeAt(x)) {
    BeginDrag(NewColumnResizeDrag(*this, columns_, *edge));
  } else if (column == kNumberColumn) {
    SelectTracks(shell_, Selection::Select, kAllTracks);
    UpdateBothPanes();
  } else if (column) {
    BeginDrag(NewColumnMoveDrag(*this, columns_, *column, x));
  }
}

void TrackPane::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint place = event->pos();
  const std::optional<int> column = ColumnAt(place.x());
  if (event->button() != Qt::LeftButton || !column || !GridRect().contains(place)) {
    return mousePressEvent(event);
  }
  const int track = TrackAt(place.y());
  if (column == kNumberColumn) {
    // When the first click has just toggled this track, all tracks follow its new state.
    const bool selected = shell_.document.tracks[track].selected;
    SelectTracks(shell_, selected ? Selection::Select : Selection::Clear, kAllTracks);
    return UpdateBothPanes();
  }
  // The first click may only have activated the view.
  Activate();
  cursor_column_ = *column;
  MoveTrackCursor(track);
  EditCell(kEnterKey);
}

void TrackPane::PressRight(const QMouseEvent& event) {
  if (!GridRect().contains(event.pos())) return;
  // The menu's commands work on the current track, so the row under the pointer becomes current
  // first.
  MoveTrackCursor(TrackAt(event.pos().y()));
  RunPopupMenu(shell_, this, event.globalPosition().toPoint(), TrackPaneMenu());
}

void TrackPane::Hover(const QMouseEvent& event) {
  const QPoint place = event.pos();
  const bool on_titles = RowAt(place.y()) == kTitleRow;
  if (on_titles && ColumnEdgeAt(place.x())) {
    setCursor(Qt::SplitHCursor);
  } else if (on_titles && ColumnAt(place.x()) > kNumberColumn) {
    // Reached with a real column alone: an empty optional compares less than 0, so places beyond
    // the columns get the plain cursor.
    setCursor(Qt::SizeHorCursor);
  } else {
    unsetCursor();
  }
}

}  // namespace lumarok
