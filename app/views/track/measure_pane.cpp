/*
 * Handles scrolling, Now, keys and the mouse for the grid of tracks by measures. Pointer positions
 * are turned into a measure and a row; the heading rows lead to Now and the markers, the rows
 * below to selection and block drags. The first visible measure is the pane's own state, and the
 * scroll bar is only set to match it. The measure of Now is kept as well, so that a move repaints
 * just the columns it touches.
 */
#include "app/views/track/measure_pane.h"

#include <algorithm>

#include <QKeyEvent>
#include <QScrollBar>

#include "app/edit/editor.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/controls/drawing.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/track_selection.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/frame/frame.h"
#include "app/shell/view/view_manager.h"
#include "app/views/markers/marker_edits.h"
#include "app/views/measure_span.h"
#include "app/views/track/measure_pane_drags.h"
#include "app/views/track/track_cells.h"
#include "app/views/track/track_menus.h"

namespace lumarok {
namespace {

constexpr QPoint kMarkerCursorTip(12, 21);

CommandId CommandOfKey(int key) {
  switch (key) {
    case Qt::Key_Left:
      return CommandId::GotoPreviousMeasure;
    case Qt::Key_Right:
      return CommandId::GotoNextMeasure;
    case Qt::Key_Insert:
      return CommandId::InsertMeasures;
    case Qt::Key_Delete:
      return CommandId::DeleteMeasures;
    default:
      return CommandId::None;
  }
}

}  // namespace

MeasurePane::MeasurePane(Editor& editor, DropOptions& drop_options, QScrollBar& rows_bar,
                         QScrollBar& measures_bar, QWidget* view)
    : SheetPane(editor.shell, "TV.4", rows_bar, measures_bar, view),
      editor_(editor),
      drop_options_(drop_options),
      marker_cursor_(LoadCursor("TABLETOP", kMarkerCursorTip)) {
  // This signal comes from actions on the bar and not from setValue, so UpdateScrollBar can set
  // the value without setting off another scroll.
  connect(&measures_bar, &QScrollBar::actionTriggered, this, &MeasurePane::OnScrollAction);
  // Updates are skipped while the slider is held, and this catches up on them.
  connect(&measures_bar, &QScrollBar::sliderReleased, this, &MeasurePane::UpdateScrollBar);
}

HSEQ MeasurePane::Sequence() const {
  return shell_.document.CurrentSequence();
}

int MeasurePane::VisibleMeasures() const {
  // At least 1, so a very narrow pane still has a page to scroll by.
  return std::max(width() / CellWidth(), 1);
}

int MeasurePane::MeasureAt(int x) const {
  // Left of the pane counts as the first visible measure. With cells 16 wide and measure 5 first,
  // x 40 gives 7.
  return std::min(first_measure_ + std::max(x, 0) / CellWidth(), MeasureOf(kMaxTime));
}

QRect MeasurePane::CellRect(int measure, int track) const {
  return {MeasureLeft(measure), RowRect(track).top(), CellWidth(), RowHeight()};
}

void MeasurePane::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::NowMoved) return FollowNow(change.tick);
  // What has changed the song may have moved Now too, and the news of that comes later.
  FollowNow(shell_.document.Now());
  // Even when the first measure stays, this call renews the scroll bar and repaints the pane.
  ScrollTo(change.code == ChangeCode::NewDocument ? now_measure_ : first_measure_);
}

// ---- Scrolling

void MeasurePane::ScrollTo(int first_measure) {
  // The lower limit is applied last, so the result is at least 1 whatever was asked for.
  first_measure_ = std::max(std::min(first_measure, MeasureOf(kMaxTime)), 1);
  UpdateScrollBar();
  update();
}

// The thumb never reaches the end, so that the pane can be scrolled on past the song's.
void MeasurePane::UpdateScrollBar() {
  // Setting the value now would pull the slider away from under the pointer.
  if (columns_bar_.isSliderDown()) return;
  // Never below 2, so even an empty song leaves the bar some range.
  const int end = std::max(MeasureOf(shell_.document.End()), 2);
  columns_bar_.setRange(1, end + 1);
  columns_bar_.setPageStep(VisibleMeasures());
  columns_bar_.setValue(std::min(first_measure_, end));
}

// Steps count from the first visible measure and not from the bar, whose value stops at the song's
// end: with the end at 10 and measure 15 first, one step on gives 16. For other actions the slider
// position is read, because the bar's value has not caught up with it when the signal arrives.
void MeasurePane::OnScrollAction(int action) {
  switch (action) {
    case QScrollBar::SliderSingleStepAdd:
      return ScrollTo(first_measure_ + 1);
    case QScrollBar::SliderSingleStepSub:
      return ScrollTo(first_measure_ - 1);
    case QScrollBar::SliderPageStepAdd:
      return ScrollTo(first_measure_ + VisibleMeasures());
    case QScrollBar::SliderPageStepSub:
      return ScrollTo(first_measure_ - VisibleMeasures());
    default:
      return ScrollTo(columns_bar_.sliderPosition());
  }
}

// ---- Now

void MeasurePane::FollowNow(uint32_t now) {
  const int measure = MeasureOf(now);
  // Within the same measure nothing happens, so a pane scrolled elsewhere by hand stays there
  // until Now enters another measure.
  if (measure == now_measure_) return;
  // Worked out before SetNowMeasure overwrites the old measure.
  const bool backwards = measure < std::min(now_measure_, first_measure_);
  SetNowMeasure(measure);
  const bool visible = measure >= first_measure_ && measure < first_measure_ + VisibleMeasures();
  if (visible || IsDragging() || shell_.frame.ScrollLockOn()) return;
  // Going back, Now lands in the last full column, so what leads up to it is in view: measure 20
  // with 10 visible puts 11 first. Otherwise Now becomes the first column.
  ScrollTo(backwards ? measure - VisibleMeasures() + 1 : measure);
}

void MeasurePane::SetNowMeasure(int measure) {
  // A measure's number is wider than its cell.
  const int reach = CellWidth() + kXorFrameReach;
  // The exchange stores the new measure and yields the old one, so both columns are repainted, the
  // one to clear and the one to mark.
  for (const int changed : {std::exchange(now_measure_, measure), measure}) {
    update(MeasureLeft(changed) - reach, 0, CellWidth() + 2 * reach, height());
  }
}

void MeasurePane::MoveNowTo(int measure) {
  if (shell_.document.playing) return;
  SEQSETNOW(Sequence(), MeasureStart(Sequence(), measure));
  // Recorded at once, so that the notification of this move finds the same measure in FollowNow
  // and does not scroll the pane.
  SetNowMeasure(measure);
}

// ---- The keyboard and the mouse

bool MeasurePane::PressKey(const QKeyEvent& key) {
  const CommandId command = CommandOfKey(key.key());
  if (command != CommandId::None) shell_.commands.DispatchCommand(command);
  // True when the key stands for a command.
  return command != CommandId::None;
}

void MeasurePane::PressLeft(const QMouseEvent& event) {
  const int measure = MeasureAt(event.pos().x());
  const int row = RowAt(event.pos().y());
  if (row >= kHeadingRows) return PressTrackRow(event, measure);
  MoveNowTo(measure);
  if (row != kMarkerRow) return;
  const std::optional<uint32_t> marker = FirstMarkerInMeasure(Sequence(), measure);
  const bool adds = event.modifiers().testFlag(Qt::ControlModifier);
  // Control on a marker still passes that marker along, so the new one can start as a copy of it.
  // An empty measure without Control starts no drag.
  if (marker || adds) BeginDrag(NewMarkerDrag(shell_, *this, measure, marker, adds));
}

void MeasurePane::PressTrackRow(const QMouseEvent& event, int measure) {
  const Document& document = shell_.document;
  const int track = TrackAt(event.pos().y());
  if (event.modifiers().testFlag(Qt::ShiftModifier)) return ExtendSelection(measure, track);

  const uint32_t start = MeasureStart(Sequence(), measure);
  // Judged before the track cursor moves, so that it tells whether the press hit the block as it
  // stood. The track must belong to the selection, and the measure must start inside a range that
  // is not empty.
  const bool in_block = document.IsCurrentOrSelected(track) && document.from != document.thru &&
                        start >= document.from && start <= document.thru;
  MoveTrackCursor(track);
  MoveNowTo(measure);
  if (!in_block) {
    BeginDrag(NewMeasureSelectionDrag(shell_, *this, measure));
  } else if (!document.playing) {
    BeginDrag(NewBlockDrag(editor_, *this, drop_options_, event));
  }
}

void MeasurePane::ExtendSelection(int measure, int track) {
  Document& document = shell_.document;
  const uint32_t end = SpanOfMeasures(Sequence(), measure, measure).thru;
  // Thru goes first because it needs the old From. With From at 1920, a measure that ends at 5759
  // gives 1920 to 5759.
  document.thru = std::max(document.from, end);
  document.from = std::min(document.from, end);

  SelectTracks(shell_, Selection::Clear, kAllTracks);
  const auto [first, last] = std::minmax(document.current_track, track);
  // A single track needs no flag, since the current track counts as part of the block anyway.
  for (int number = first; first != last && number <= last; ++number) {
    SetTrackSelected(shell_, number, true);
  }
  shell_.views.BroadcastViewNotify({ChangeCode::Selection});
}

void MeasurePane::PressRight(const QMouseEvent& event) {
  const int measure = MeasureAt(event.pos().x());
  const int row = RowAt(event.pos().y());
  if (row < kHeadingRows) {
    const std::optional<uint32_t> marker = FirstMarkerInMeasure(Sequence(), measure);
    return row == kMarkerRow && marker ? EditMarker(shell_, this, *marker) : MessageBeep();
  }
  // The track cursor and Now go to the pressed cell first, so the menu's commands find them there.
  MoveTrackCursor(TrackAt(event.pos().y()));
  MoveNowTo(measure);
  RunPopupMenu(shell_, this, event.globalPosition().toPoint(), MeasurePaneMenu());
}

void MeasurePane::Hover(const QMouseEvent& event) {
  const int row = RowAt(event.pos().y());
  row == kMarkerRow ? setCursor(marker_cursor_) : unsetCursor();
  // With the button held, Now follows the pointer along the headings. The test of the area is
  // needed because a held button keeps sending moves from outside the pane.
  if (event.buttons().testFlag(Qt::LeftButton) && row < kHeadingRows &&
      rect().contains(event.pos())) {
    MoveNowTo(MeasureAt(event.pos().x()));
  }
}

}  // namespace lumarok
