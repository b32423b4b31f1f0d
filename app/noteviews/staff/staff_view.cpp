/*
 * Ties toolbar, pane and scroll bars to one view state and keeps them in step with the song.
 * Document changes arrive in OnChange, user scrolling in ScrollTime and keys in keyPressEvent;
 * most of these paths adjust state_ and then call Rebuild, which lays the notation out and sets
 * the bars to match. The horizontal position is a tick in state_.start, and the time bar merely
 * shows the measure it falls in. Handlers that would upset a drag either cancel it first or refuse
 * while it lasts.
 */
#include "app/noteviews/staff/staff_view.h"

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollBar>

#include "app/noteviews/staff/drawing/notation_painter.h"
#include "app/noteviews/staff/printing/score_pages.h"
#include "app/noteviews/staff/staff_layout_dialog.h"
#include "app/noteviews/staff/staff_pane.h"
#include "app/noteviews/staff/staff_toolbar.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/printing.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"

namespace lumarok::staff {
namespace {

constexpr ViewKind kStaffViewKind = {CommandId::ViewStaff, "SV.1", "SV.1", "StafView"};
// The time bar spans at least this many measures, so a short song can be scrolled past its end.
constexpr int kFewestScrollMeasures = 128;

// Keys trigger the same slider actions as the mouse, so both take one path through the bars.
struct ScrollKey {
  Qt::Key key;
  Qt::Orientation bar;
  QAbstractSlider::SliderAction action;
};

constexpr ScrollKey kScrollKeys[] = {
    {Qt::Key_PageUp, Qt::Horizontal, QAbstractSlider::SliderPageStepSub},
    {Qt::Key_PageDown, Qt::Horizontal, QAbstractSlider::SliderPageStepAdd},
    {Qt::Key_Home, Qt::Horizontal, QAbstractSlider::SliderToMinimum},
    {Qt::Key_End, Qt::Horizontal, QAbstractSlider::SliderToMaximum},
    {Qt::Key_Left, Qt::Horizontal, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Right, Qt::Horizontal, QAbstractSlider::SliderSingleStepAdd},
    {Qt::Key_Up, Qt::Vertical, QAbstractSlider::SliderSingleStepSub},
    {Qt::Key_Down, Qt::Vertical, QAbstractSlider::SliderSingleStepAdd},
};

QScrollBar* NewScrollBar(Qt::Orientation orientation) {
  auto* bar = new QScrollBar(orientation);
  bar->setPageStep(1);
  return bar;
}

QFrame* NewSeparator() {
  auto* line = new QFrame;
  line->setFrameStyle(QFrame::HLine | int{QFrame::Plain});
  line->setForegroundRole(QPalette::Dark);
  line->setFixedHeight(1);
  return line;
}

}  // namespace

// On false the user has already been told, so callers just stop or close the view.
bool CheckMeterLength(HSEQ sequence) {
  if (CanNotateMeters(sequence)) return true;
  ErrorBox("The Staff view cannot handle meters that are longer than 16 quarter notes");
  return false;
}

StaffView::StaffView(Shell& shell, Printing& printing, StaffList staves,
                     const StaffSettings& settings)
    : View(shell, kStaffViewKind),
      printing_(printing),
      state_({shell.document, std::move(staves), settings.options},
             MetricsAt(*shell.fonts.music, settings.point_size, logicalDpiY())),
      time_bar_(NewScrollBar(Qt::Horizontal)),
      staff_bar_(NewScrollBar(Qt::Vertical)) {
  // Set before the toolbar is built, which reads it for the Snap box.
  state_.snap = settings.snap;
  toolbar_ = new StaffToolbar(shell, state_, this);
  // The callbacks use toolbar_, so the toolbar is created first.
  pane_ = new StaffPane({
      .shell = shell,
      .view = *this,
      .state = state_,
      .show_insert_value = [this] { toolbar_->ShowInsertValue(); },
      .show_pointer_status = [this](const StaffHit& hit) { toolbar_->ShowPointerStatus(hit); },
      .scroll_by_beat =
          [this](int direction) {
            ScrollTime(direction < 0 ? QScrollBar::SliderSingleStepSub
                                     : QScrollBar::SliderSingleStepAdd);
          },
  });

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins({});
  grid->setSpacing(0);
  grid->addWidget(toolbar_, 0, 0, 1, 2);
  grid->addWidget(NewSeparator(), 1, 0, 1, 2);
  grid->addWidget(pane_, 2, 0);
  grid->addWidget(staff_bar_, 2, 1);
  grid->addWidget(time_bar_, 3, 0);
  grid->setRowStretch(2, 1);

  ConnectControls();
  ShowCaption();
  Rebuild();
}

void StaffView::ConnectControls() {
  toolbar_->on_insert_value_changed = [this] { pane_->RefreshPreview(); };
  toolbar_->on_options_changed = [this] {
    // A drag in progress is ended before the notation it started on is laid out anew.
    CancelMode();
    Rebuild();
  };
  toolbar_->on_layout = [this] { EditLayout(); };
  // actionTriggered reports actions and not setValue, so Rebuild can move the thumb without
  // scrolling again.
  connect(time_bar_, &QScrollBar::actionTriggered, this,
          [this](int action) { ScrollTime(SliderAction(action)); });
  // Vertical scrolling just shifts the finished engraving, so a repaint is enough.
  connect(staff_bar_, &QScrollBar::valueChanged, this, [this](int staff) {
    state_.first_visible_staff = staff;
    pane_->update();
  });
}

void StaffView::Rebuild() {
  if (IsClosed()) return;
  pane_->Rebuild();
  // The measures are those the pane has just laid out, so this must follow its Rebuild.
  const int first = state_.window.measures.front().number;
  const int last = SEQTICK2MEAS(state_.score.Sequence(), shell_.document.End());
  // The window may start beyond the song's end, so its first measure counts too: an end in measure
  // 40 and a window at 200 give a range of 1 to 200.
  time_bar_->setRange(1, std::max({kFewestScrollMeasures, first, last}));
  time_bar_->setValue(first);
  staff_bar_->setRange(0, state_.score.staves.StaffCount() - 1);
}

void StaffView::ShowCaption() {
  const StaffList& staves = state_.score.staves;
  SetViewCaption(MenuCommandText(CommandId::ViewStaff),
                 staves.TrackCount() == 1 ? staves.Tracks().front().track : kAllTracks);
}

void StaffView::CancelMode() {
  pane_->EndDrag(DragEnd::Cancel);
}

bool StaffView::Shows(const ViewNotify& change) const {
  return std::ranges::any_of(state_.score.staves.Tracks(), [&](const StaffTrackEntry& entry) {
    return change.Concerns(entry.track);
  });
}

void StaffView::OnChange(const ViewNotify& change) {
  switch (change.code) {
    case ChangeCode::Meters:
      // An edited meter can become too long to notate; the user is then told and the view closes.
      return CheckMeterLength(state_.score.Sequence()) ? Rebuild() : CloseView();
    case ChangeCode::KeySignatures:
    case ChangeCode::TrackParams:
      return Rebuild();
    case ChangeCode::TrackName:
      // The caption is renewed for any track name, but the notation is laid out again just when
      // the change concerns a track shown here.
      ShowCaption();
      [[fallthrough]];
    case ChangeCode::KeyOffset:
    case ChangeCode::Events:
      if (Shows(change)) Rebuild();
      return;
    case ChangeCode::NowMoved:
      return FollowNow(change.tick);
    case ChangeCode::Timebase:
      return FollowTimebase(change);
    case ChangeCode::StreamDestroyed:
      if (Shows(change)) CloseView();
      return;
    case ChangeCode::TracksShifted:
    case ChangeCode::TracksRenumbered:
      return FollowTracks(change);
    case ChangeCode::DocumentClosing:
      return CloseView();
    default:
      return;
  }
}

void StaffView::FollowNow(uint32_t now) {
  // Widened to 64 bits, since Now can move backwards and an unsigned difference would wrap. The
  // exchange records the new Now even when the window stays put below.
  const int64_t jump = std::abs(int64_t{now} - std::exchange(state_.now, now));
  const MeasureWindow& window = state_.window;
  // Without a position for Now x becomes 0, which counts as out of sight.
  const int x = state_.NowX().value_or(window.scroll_x) - window.scroll_x;
  const bool is_in_sight = x > 0 && x < window.width;
  if (is_in_sight || pane_->CurrentDrag() || shell_.frame.ScrollLockOn()) return pane_->ShowNow();

  const SpacedMeasure& first = window.measures.front();
  // A jump of more than one beat opens the window at the start of a measure, while a small step,
  // as in playback, starts it right at Now. With 120 ticks to the beat, a move of 10 gives the
  // latter and one of 480 the former.
  state_.start = {now, jump > first.BeatTicks()};
  Rebuild();
}

// Ticks held by the view are still in the old timebase: going from 120 to 480 per quarter turns
// 240 into 960. Now is read afresh from the document instead. The drag is cancelled before any of
// them change.
void StaffView::FollowTimebase(const ViewNotify& change) {
  const auto rescaled = [&](uint32_t ticks) {
    return SEQRESCALETIME(ticks, change.old_ppq, change.new_ppq);
  };
  CancelMode();
  state_.start.tick = rescaled(state_.start.tick);
  state_.now = shell_.document.Now();
  state_.insert.ticks = std::min<uint32_t>(rescaled(state_.insert.ticks), kMaxDuration);
  toolbar_->ShowInsertValue();
  Rebuild();
}

void StaffView::FollowTracks(const ViewNotify& change) {
  StaffList& staves = state_.score.staves;
  for (int entry = 0; entry < staves.TrackCount(); ++entry) {
    // Entries are renumbered in place, so they keep their order and the caption can read the new
    // numbers.
    staves.SetTrack(entry, change.NewNumberOf(staves.Tracks()[entry].track));
  }
  ShowCaption();
  Rebuild();
}

// Steps go by beat, pages by measure, both counted from the present start tick and not from the
// thumb. Other actions, such as dragging, take the thumb's position as a measure number.
WindowStart StaffView::StartAfter(SliderAction action) const {
  const HSEQ sequence = state_.score.Sequence();
  const uint32_t tick = state_.start.tick;
  switch (action) {
    case QScrollBar::SliderSingleStepSub:
      return {SEQTICKPREVBEAT(sequence, tick), /*at_measure_start=*/false};
    case QScrollBar::SliderSingleStepAdd:
      return {SEQTICKNEXTBEAT(sequence, tick), /*at_measure_start=*/false};
    case QScrollBar::SliderPageStepSub:
      return {SEQTICKPREVMEAS(sequence, tick)};
    case QScrollBar::SliderPageStepAdd:
      return {SEQTICKNEXTMEAS(sequence, tick)};
    case QScrollBar::SliderToMinimum:
      return {0};
    case QScrollBar::SliderToMaximum:
      return {StartOfMeasureAt(sequence, shell_.document.End())};
    default:
      return {MeasureStart(sequence, time_bar_->sliderPosition())};
  }
}

// The bar has moved its thumb by itself, which is only right when that was dragged.
void StaffView::ScrollTime(SliderAction action) {
  const WindowStart start = StartAfter(action);
  // Nowhere to go, as when stepping back from the very start, or a target past the largest time:
  // the thumb returns to the measure still shown.
  if (start.tick == state_.start.tick || start.tick > kMaxTime) {
    return time_bar_->setValue(state_.window.measures.front().number);
  }
  state_.start = start;
  Rebuild();
}

void StaffView::keyPressEvent(QKeyEvent* event) {
  // Keys with Ctrl or Alt are left to the base class, except during a drag, when Ctrl may still be
  // held from starting an insert.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier) && !pane_->CurrentDrag()) {
    return View::keyPressEvent(event);
  }
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete) {
    if (!pane_->CurrentDrag()) return MessageBeep();
    return pane_->EndDrag(event->key() == Qt::Key_Delete ? DragEnd::Delete : DragEnd::Cancel);
  }
  const auto scroll = std::ranges::find(kScrollKeys, event->key(), &ScrollKey::key);
  if (scroll != std::end(kScrollKeys)) {
    // Scrolling by key would rebuild the notation under the dragged note, so it is refused.
    if (pane_->CurrentDrag()) return MessageBeep();
    return (scroll->bar == Qt::Horizontal ? time_bar_ : staff_bar_)->triggerAction(scroll->action);
  }
  // The test for empty text comes first because front() needs at least one character.
  if (event->text().isEmpty() || !toolbar_->PressKey(event->text().front())) {
    View::keyPressEvent(event);
  }
}

void StaffView::wheelEvent(QWheelEvent* event) {
  if (pane_->CurrentDrag()) return;
  // The larger part of the movement picks the bar; equal parts go to the staff bar.
  const bool sideways = std::abs(event->angleDelta().x()) > std::abs(event->angleDelta().y());
  static_cast<QObject*>(sideways ? time_bar_ : staff_bar_)->event(event);
}

void StaffView::EditLayout() {
  CancelMode();
  StaffLayout layout = RunStaffLayoutDialog(shell_, *this, state_);
  // The view may have been closed while the dialog was up, and the answer is then dropped.
  if (IsClosed()) return;
  state_.score.staves = std::move(layout.staves);
  shell_.settings.WriteIniInt(kStaffSection, kBeamRestsKey, layout.beam_rests);
  // The staves are this view's own, but beaming of rests is shared: open Staff views take it over
  // and are rebuilt, this one among them.
  for (View* view : shell_.views.Views(CommandId::ViewStaff)) {
    auto& staff_view = static_cast<StaffView&>(*view);
    staff_view.state_.score.options.beam_rests = layout.beam_rests;
    staff_view.Rebuild();
  }
}

void StaffView::ViewPrint(PrintMode mode) {
  // Score and title are captured by value, so the pages are made from the staves and options as
  // they are now, whatever the view changes later.
  const PageSourceFactory make_pages = [&shell = shell_, score = state_.score,
                                        title = windowTitle()] {
    return std::make_unique<ScorePages>(shell, score, title);
  };
  if (mode == PrintMode::Print) {
    printing_.RunPrint(make_pages);
  } else {
    printing_.RunPrintPreview(make_pages);
  }
}

}  // namespace lumarok::staff
