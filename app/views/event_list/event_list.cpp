/*
 * Joins the table, its cursor state, the editor, the mouse and the audition into one view. Keys
 * either move the cursor through table_.MoveCursor or go to the editor, and news of the song
 * arrives in OnChange, which repaints, counts again or closes the view. The parts share `state_`:
 * the scroll bars write to it, and the table reports back through on_state_shown so that the bars
 * follow. While the song plays, the rows follow Now, and editing and vertical movement by the user
 * are held off.
 */
#include "app/views/event_list/event_list.h"

#include <algorithm>
#include <chrono>

#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/shell/printing/printing.h"
#include "app/shell/transport/transport.h"
#include "app/views/event_list/event_pages.h"

namespace lumarok {
namespace {

constexpr ViewKind kEventListKind = {CommandId::ViewEventList, "EV.1", "EV.1", "EvtView"};
constexpr int kDefaultLines = 25;
constexpr int kSpareCharacters = 2;
// A dense song passes several pages a second, and nobody reads that fast.
constexpr std::chrono::milliseconds kFollowInterval{70};

// The printable keys, Esc, Tab, Backspace and Enter.
bool IsCharacter(const QKeyEvent& key) {
  // Qt numbers Insert, Delete, Home, End and the arrows above Key_Enter, so one range parts the
  // two groups.
  return key.key() >= Qt::Key_Space && key.key() <= Qt::Key_Enter;
}

}  // namespace

// The order of the members matters: the table refers to the state, the editor to both, and the
// mouse to all three.
EventList::EventList(Shell& shell, std::vector<int> tracks, Printing& printing, QFont& print_font)
    : View(shell, kEventListKind),
      printing_(printing),
      print_font_(print_font),
      state_{MergeCursor(shell.document, std::move(tracks))},
      table_(shell, state_),
      editor_(shell, *this, state_, table_),
      mouse_(shell, state_, table_, editor_),
      audition_(shell),
      vertical_(new QScrollBar(Qt::Vertical)),
      horizontal_(new QScrollBar(Qt::Horizontal)) {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setSpacing(0);
  // The layout makes this view the table's parent. As a member, the table is destroyed before the
  // base class deletes its children, so it is not deleted twice.
  grid->addWidget(&table_, 0, 0);
  grid->addWidget(vertical_, 0, 1);
  grid->addWidget(horizontal_, 1, 0);

  // This bar counts columns, not pixels.
  horizontal_->setRange(kMarginColumn, kDurationColumn);
  horizontal_->setPageStep(1);
  vertical_->installEventFilter(this);
  connect(vertical_, &QScrollBar::valueChanged, this,
          [this](int row) { state_.top_row = row, table_.ShowState(); });
  connect(horizontal_, &QScrollBar::valueChanged, this,
          [this](int column) { state_.first_column = column, table_.ShowState(); });
  // The way back from state to bars, needed since keys, mouse and playing also scroll the table.
  table_.on_state_shown = [this] { UpdateScrollBars(); };
  follow_timer_.setSingleShot(true);
  follow_timer_.callOnTimeout([this] {
    // Clearing the flag first lets FollowNow set it again. Without this call, the last move of Now
    // within the interval would go unshown.
    if (std::exchange(now_moved_meanwhile_, false) && !IsClosed()) FollowNow();
  });

  state_.StartAt(shell.document.Now());
  UpdateCaption();
}

QSize EventList::sizeHint() const {
  const int table_width = (kEventListWidth + kSpareCharacters) * shell_.fonts.char_width;
  return {table_width + vertical_->sizeHint().width(), kDefaultLines * shell_.fonts.line_height};
}

void EventList::UpdateCaption() {
  const std::vector<int>& tracks = state_.events.Tracks();
  SetViewCaption(MenuCommandText(Kind().command), tracks.size() == 1 ? tracks.front() : kAllTracks);
}

void EventList::OnActivated(bool active) {
  const std::vector<int>& tracks = state_.events.Tracks();
  // With several tracks there is no single one for the thru to follow, so it stays as it is.
  if (active && tracks.size() == 1) {
    shell_.transport.ThruFollowsTrack(shell_.document.StreamOf(tracks.front()));
  }
}

void EventList::CancelMode() {
  mouse_.EndDrag();
  audition_.Stop();
}

void EventList::ViewPrint(PrintMode mode) {
  // The pages are made when printing asks for them, from the tracks listed at that moment.
  const PageSourceFactory make_source = [this] {
    return std::make_unique<EventPages>(shell_, state_.events, print_font_);
  };
  mode == PrintMode::Preview ? printing_.RunPrintPreview(make_source)
                             : printing_.RunPrint(make_source);
}

// ---- Changes of the song

void EventList::OnChange(const ViewNotify& change) {
  const bool listed = std::ranges::any_of(state_.events.Tracks(),
                                          [&](int track) { return change.Concerns(track); });
  switch (change.code) {
    case ChangeCode::TrackParams:
    case ChangeCode::VolumeOrPan:
    case ChangeCode::CurrentTrack:
    case ChangeCode::TransportState:
      return;
    case ChangeCode::Tempos:
    case ChangeCode::Meters:
    case ChangeCode::KeySignatures:
    case ChangeCode::Selection:
      // These alter how rows look but not which events there are, so a repaint without a new count
      // is enough.
      return table_.update();
    case ChangeCode::TrackName:
      return UpdateCaption();
    case ChangeCode::PortOrChannel:
    case ChangeCode::KeyOffset:
    case ChangeCode::Events:
      if (listed) Reread();
      return;
    case ChangeCode::NowMoved:
      return FollowNow();
    case ChangeCode::StreamDestroyed:
      // The list reads its rows from the tracks' streams, so it cannot outlive one of them.
      if (listed) CloseView();
      return;
    case ChangeCode::TracksShifted:
    case ChangeCode::TracksRenumbered:
      return Renumber(change);
    case ChangeCode::DocumentClosing:
      return CloseView();
    default:
      return Reread();
  }
}

void EventList::Reread() {
  // The count comes first, as ShowState works from it. The update is asked for separately because
  // rows can change while the scroll position stays.
  state_.Recount();
  table_.ShowState();
  table_.update();
}

void EventList::Renumber(const ViewNotify& change) {
  std::vector<int> tracks = state_.events.Tracks();
  for (int& track : tracks) track = change.NewNumberOf(track);
  // Just the cursor over the tracks is replaced. `state_` itself stays in place, since the table,
  // the editor and the mouse hold references to it.
  state_.events = MergeCursor(shell_.document, std::move(tracks));
  UpdateCaption();
  Reread();
}

void EventList::FollowNow() {
  // Limits page turns while playing. If a page turns at 0 ms, moves of Now at 20 and 50 ms are
  // merely noted, and the timer follows once at 70 ms. Moves within a page do not start the timer,
  // and with the song stopped each move is followed at once.
  now_moved_meanwhile_ = shell_.document.playing && follow_timer_.isActive();
  if (now_moved_meanwhile_) return;
  const uint32_t top_row = state_.top_row;
  state_.FollowNow(shell_.document.Now());
  table_.ShowState();
  if (state_.top_row != top_row) follow_timer_.start(kFollowInterval);
}

// ---- Scrolling

QScrollBar& EventList::ScrollBar(Qt::Orientation orientation) const {
  return orientation == Qt::Vertical ? *vertical_ : *horizontal_;
}

void EventList::UpdateScrollBars() {
  // Without the blockers, setValue would run the valueChanged handlers, which call ShowState,
  // which leads back here.
  const QSignalBlocker vertical_quiet(vertical_), horizontal_quiet(horizontal_);
  // The range takes in a top row beyond MaxTop, or the bar would cut its value: with a MaxTop of
  // 10 and a top row of 14 it reaches to 14.
  vertical_->setRange(0, std::max(state_.MaxTop(), state_.top_row));
  vertical_->setPageStep(state_.rows);
  vertical_->setValue(state_.top_row);
  horizontal_->setValue(state_.first_column);
  // The columns take 70 characters with their gaps, so the bar goes once the table is wider than
  // that.
  horizontal_->setVisible(state_.characters <= kEventListWidth);
}

// While the song plays, the rows follow Now and not the scroll bar.
bool EventList::eventFilter(QObject*, QEvent* event) {
  // Installed on the vertical bar alone. True swallows the event, so the bar does not see it; the
  // context menu is held back too because it offers scrolling.
  if (!shell_.document.playing) return false;
  const QEvent::Type type = event->type();
  const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
  if (press) MessageBeep();
  return press || type == QEvent::Wheel || type == QEvent::ContextMenu;
}

void EventList::wheelEvent(QWheelEvent* event) {
  const QPoint turn = event->angleDelta();
  if (FindAnyControl(&table_, kInlineEditor)) return;  // It would be left over another cell.
  QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? horizontal_ : vertical_;
  // Calling the bar's event() directly passes by the event filter, so playing has to be checked
  // here as well.
  const bool refused = bar->isHidden() || (bar == vertical_ && shell_.document.playing);
  if (!refused) bar->event(event);
  event->accept();
}

// ---- Keys

void EventList::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & Qt::AltModifier) return event->ignore();
  // Other keys are swallowed while an event sounds, so the cursor stays on it until Space is
  // released.
  if (audition_.IsSounding()) return;
  if (!IsCharacter(*event)) {
    // During a drag, named keys count as used but do nothing. A key left unaccepted goes on to the
    // parent widget.
    event->setAccepted(mouse_.IsCaptured() || PressNamedKey(*event));
  } else if (shell_.document.playing || mouse_.IsCaptured()) {
    MessageBeep();
  } else {
    PressCharacter(*event);
  }
}

void EventList::PressArrow(void (EventListState::*step)(int), int direction) {
  table_.MoveCursor([=](EventListState& state) {
    // With the cursor scrolled out of view, the first press just brings it back, so that the user
    // sees where the next one starts.
    state.CursorInView() ? (state.*step)(direction) : state.CentreCursor();
  });
}

bool EventList::PressNamedKey(const QKeyEvent& key) {
  const bool sideways = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
  // Vertical movement, inserting and deleting would fight with following Now. The keys are still
  // reported as used.
  if (shell_.document.playing && !sideways) return true;
  switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      PressArrow(&EventListState::StepColumn, key.key() == Qt::Key_Left ? -1 : 1);
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      PressArrow(&EventListState::StepRow, key.key() == Qt::Key_Up ? -1 : 1);
      return true;
    case Qt::Key_PageUp:
      table_.MoveCursor(&EventListState::PageUp);
      return true;
    case Qt::Key_PageDown:
      table_.MoveCursor(&EventListState::PageDown);
      return true;
    case Qt::Key_Home:
      table_.MoveCursor(&EventListState::GoToTop);
      return true;
    case Qt::Key_End:
      table_.MoveCursor(&EventListState::GoToBottom);
      return true;
    case Qt::Key_Insert:
      editor_.EventListInsertEvent();
      return true;
    case Qt::Key_Delete:
      editor_.EventListDeleteEvent();
      return true;
    default:
      return false;
  }
}

void EventList::PressCharacter(const QKeyEvent& key) {
  const bool shift = key.modifiers() & Qt::ShiftModifier;
  const auto press_sign = [&](char sign) {
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    // On the keypad a sign steps the value. On the main keys it is the first character typed into
    // the cell, so that a negative number can be entered.
    editor_.EventListEditCell(keypad ? CellKey{sign} : CellKey{.first_character = sign});
  };
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return PressArrow(&EventListState::StepColumn,
                        shift || key.key() == Qt::Key_Backtab ? -1 : 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return editor_.EventListEditCell({});
    case Qt::Key_BracketLeft:
    case Qt::Key_BracketRight:
      // Qt's codes for the brackets are their ASCII codes, so the cast yields the characters that
      // CellKey::Direction compares.
      return editor_.EventListEditCell({static_cast<char>(key.key())});
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return press_sign('+');
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return press_sign('-');
    case Qt::Key_Space:
      // Holding the key sends repeats, which must not start the sound again.
      if (shift && !key.isAutoRepeat()) audition_.Start(state_.EventInRow(state_.cursor_row));
      return;
    default:
      const QChar character = key.text().isEmpty() ? QChar() : key.text().front();
      const bool control = key.modifiers() & Qt::ControlModifier;
      // Kinds cannot be typed. A key without text gives a null character, which is not printable
      // and so beeps too.
      if (control || !character.isPrint() || state_.cursor_column == kKindColumn) {
        return MessageBeep();
      }
      editor_.EventListEditCell({.first_character = character});
  }
}

void EventList::keyReleaseEvent(QKeyEvent* event) {
  // Repeats also send releases while the key is held; the real one ends the sound and steps down,
  // so pressing again plays the next event.
  if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !audition_.IsSounding()) return;
  audition_.Stop();
  PressArrow(&EventListState::StepRow, 1);
}

// The key's release would go elsewhere.
void EventList::focusOutEvent(QFocusEvent*) {
  audition_.Stop();
}

}  // namespace lumarok
