/*
 * Joins the note grid, its keyboard, the velocity pane, the splitter and the snap button into one
 * view of a track, and registers the command that opens it. The drags and the parameters dialog
 * come back to it for snapping and for the defaults of new notes, and report edits through
 * AnnounceEdit, which repaints the graphs and broadcasts the change. The snap step and the
 * velocity height are kept in the settings. The step and the default duration are in ticks, so a
 * new timebase has to rescale both.
 */
#include "app/noteviews/piano_roll/piano_roll.h"

#include <algorithm>

#include <QKeyEvent>
#include <QToolButton>

#include "app/edit/editor.h"
#include "app/noteviews/piano_roll/keyboard.h"
#include "app/noteviews/piano_roll/note_grid.h"
#include "app/noteviews/piano_roll/snap_dialog.h"
#include "app/noteviews/piano_roll/velocity_pane.h"
#include "app/noteviews/piano_roll/velocity_splitter.h"
#include "app/shell/commands/dos_view_keys.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "app/views/graph/time_ruler.h"

namespace lumarok {
namespace {

// A row of keys is a text line divided by this.
constexpr int kYresSteps[] = {1, 2, 4, 6};

constexpr char kSection[] = "Piano-roll View";
constexpr char kVelCYKey[] = "VelCY";
constexpr char kSnapAmountKey[] = "SnapAmount";
constexpr char kSnapPpqKey[] = "SnapPPQ";

constexpr GraphKind kPianoRollKind = {
    .view = {CommandId::ViewPianoRoll, "NV.1", "NV.1", "NoteView"},
    .section = kSection,
    .ruler_name = "NV.3",
    .last_tool = Tool::Pencil,
    .first_choice = Tool::Pencil,
    .yres_steps = kYresSteps,
    .default_yres = 2,
};

constexpr uint8_t kDefaultVelocity = 100;
constexpr int kSixteenthsPerQuarter = 4;

uint32_t ReadSnapAmount(const Shell& shell) {
  const int ppq = shell.document.Ppq();
  const int amount =
      shell.settings.ReadIniInt(kSection, kSnapAmountKey, ppq / kSixteenthsPerQuarter);
  const int saved_ppq = shell.settings.ReadIniInt(kSection, kSnapPpqKey, ppq);
  // The amount is saved with its timebase, so 30 ticks at 120 per quarter come back as 120 at 480.
  // An amount up to 1, or a saved timebase that is not positive, gives 1, which means no snapping.
  return amount <= 1 || saved_ppq <= 0 ? 1 : SEQRESCALETIME(amount, saved_ppq, ppq);
}

uint32_t NearestMultiple(uint32_t ticks, uint32_t step) {
  // Halves go up: with a step of 120, 59 gives 0, 60 gives 120 and 200 gives 240. The step must
  // not be 0, which the callers ensure by asking Snaps() first.
  return (step / 2 + ticks) / step * step;
}

void OpenPianoRoll(Editor& editor, std::optional<QRect> place = std::nullopt) {
  Shell& shell = editor.shell;
  const int track = shell.document.current_track;
  if (!MakeTrackViewable(shell, track)) return;
  shell.views.CreateViewWindow(std::make_unique<PianoRoll>(editor, track),
                               {place, shell.views.ActiveViewMaximized()});
}

}  // namespace

PianoRoll::PianoRoll(Editor& editor, int track)
    : TrackGraphView(editor.shell, kPianoRollKind, track),
      grid_(new NoteGrid(*this)),
      velocities_(new VelocityPane(*this, editor.undo)),
      splitter_(new VelocitySplitter(*this)),
      snap_button_(NewControl<QToolButton>(kSnapButton, this)),
      default_note_(EventRecord::Make(0, StatusByte(EventKind::Note), 0, kDefaultVelocity,
                                      shell_.document.Ppq() - 1)),
      vel_cy_(std::clamp(shell_.settings.ReadIniInt(kSection, kVelCYKey, 0), 0, kMaxVelCY)),
      snap_amount_(ReadSnapAmount(shell_)) {
  AddGraph(grid_);
  AddGraph(velocities_);
  AddPane(&grid_->Keys());
  AddPane(splitter_);
  // Qt makes a shortcut out of the ampersand, so the text has to be set before the shortcut is
  // cleared.
  snap_button_->setText("S&nap..");
  snap_button_->setShortcut({});  // It is for the active view only.
  snap_button_->setFocusPolicy(Qt::NoFocus);
  connect(snap_button_, &QToolButton::clicked, this, [this] { ChooseSnapAmount(); });
}

EventRecord PianoRoll::NewNote(uint32_t tick, int key) const {
  return EventRecord::Make(tick, default_note_.status, key, default_note_.data2,
                           default_note_.duration);
}

// ---- Snapping

uint32_t PianoRoll::Snap(uint32_t tick) const {
  if (!Snaps()) return tick;
  // Steps are counted from the start of the measure, not of the song. In a measure that starts at
  // 1440, with a step of 960, tick 1940 becomes 2400 and not 1920.
  const uint32_t measure = StartOfMeasureAt(shell_.document.CurrentSequence(), tick);
  return measure + NearestMultiple(tick - measure, snap_amount_);
}

uint32_t PianoRoll::SnapDuration(uint32_t ticks) const {
  // At least one step, so that the subtraction cannot wrap: with a step of 120, 30 ticks become
  // 119 and 220 become 239.
  return Snaps() ? std::max(NearestMultiple(ticks, snap_amount_), snap_amount_) - 1 : ticks;
}

void PianoRoll::ChooseSnapAmount() {
  const std::optional<int> amount = SnapToDialog(shell_, *this, snap_amount_);
  if (!amount) return;
  snap_amount_ = std::max(*amount, 1);
  shell_.settings.WriteKeys(kSection, {{kSnapAmountKey, std::to_string(snap_amount_)},
                                       {kSnapPpqKey, std::to_string(shell_.document.Ppq())}});
}

// ---- Layout

void PianoRoll::SetVelCY(int height) {
  vel_cy_ = std::clamp(height, 0, kMaxVelCY);
  shell_.settings.WriteIniInt(kSection, kVelCYKey, vel_cy_);
  // kMaxVelCY has one unit for each of the values 0 to 127, so at that height the pane starts at
  // the highest.
  if (vel_cy_ == kMaxVelCY) velocities_->SetTop(kMaxDataByte);
  LayOut();
}

int PianoRoll::SplitterHeight() const {
  return shell_.fonts.line_height / 3;
}

int PianoRoll::VelocityAreaHeight(int vel_cy) const {
  if (vel_cy <= 0) return 0;
  // Only this result shrinks with the window. vel_cy_ keeps the height that was asked for, so the
  // pane regains it when the window grows. A window with no room left gives 0.
  const int room = height() - Ruler().height() - SplitterHeight() - BarSize();
  return std::max(0, std::min(std::min(vel_cy, kMaxVelCY) + 2 * kBorder, room));
}

QRect PianoRoll::SplitterPlace(int vel_cy) const {
  const int bottom = height() - BarSize() - VelocityAreaHeight(vel_cy);
  return {0, bottom - SplitterHeight(), width(), SplitterHeight()};
}

int PianoRoll::HeightBelowGraph() const {
  return SplitterHeight() + VelocityAreaHeight(vel_cy_);
}

void PianoRoll::LayOut() {
  GraphView::LayOut();
  snap_button_->setGeometry(ToolPlace(2) | ToolPlace(3));
  splitter_->setGeometry(SplitterPlace(vel_cy_));
  // The same sum as in SplitterPlace, so that the pane begins right under the splitter.
  const int bottom = height() - BarSize();
  const int top = bottom - VelocityAreaHeight(vel_cy_);
  PlaceGraph(*velocities_, top, bottom, top, bottom);
}

// ---- Changes and keys

void PianoRoll::AnnounceEdit() {
  RepaintGraphs();
  Broadcast({ChangeCode::Events, Track()});
}

void PianoRoll::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::Timebase) {
    const auto rescale = [&](uint32_t ticks) {
      return SEQRESCALETIME(ticks, change.old_ppq, change.new_ppq);
    };
    // An amount of 1 means no snapping and has to stay 1: rescaled from 120 to 480 ticks per
    // quarter, it would become 4 and switch snapping on.
    if (Snaps()) snap_amount_ = rescale(snap_amount_);
    default_note_.SetDuration(rescale(default_note_.duration));
  }
  TrackGraphView::OnChange(change);
}

void PianoRoll::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Delete) {
    const Drag* drag = grid_->CurrentDrag();
    if (!drag || !drag->EndsByKey()) return;
    grid_->EndDrag(key == Qt::Key_Escape ? DragEnd::Cancel : DragEnd::Delete);
  } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
    if (IsDragging()) return MessageBeep();
    ScrollTimeAxis(key == Qt::Key_Left ? ScrollCode::LineUp : ScrollCode::LineDown);
  } else if (key < Qt::Key_A || key > Qt::Key_Z || !PressButtonByMnemonic(*this, QChar(key))) {
    // Gets the keys that are not letters, and the letters that no button claims.
    GraphView::keyPressEvent(event);
  }
}

void AddPianoRoll(Editor& editor) {
  Shell& shell = editor.shell;
  // The callbacks hold a reference to the editor, which has to outlive them.
  shell.commands.Add(
      {CommandId::ViewPianoRoll, When::Always, [&editor] { OpenPianoRoll(editor); }});
  shell.hooks.dos_views.open_piano_roll = [&editor] {
    OpenPianoRoll(editor, DosViewPlace(editor.shell));
  };
}

}  // namespace lumarok
