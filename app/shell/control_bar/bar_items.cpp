/*
 * Builds the control bar's widgets, routes their clicks and keeps what they show in step with the
 * document. The constructor makes the items group by group, and Add gives each a control id, by
 * which Arrange later finds it. Click actions are mostly wrapped by Refreshing, which redraws from
 * the document once the action is over. Changes made elsewhere arrive in OnChange, which picks the
 * displays to renew. An event filter on the items feeds the status line and holds back presses
 * that must not reach them.
 */
#include "app/shell/control_bar/bar_items.h"

#include <QEvent>
#include <QLabel>

#include "app/shell/commands/command_table.h"
#include "app/shell/commands/menus.h"
#include "app/shell/control_bar/bar_actions.h"
#include "app/shell/control_bar/meter_button.h"
#include "app/shell/controls/chk_bit.h"
#include "app/shell/controls/icons.h"
#include "app/shell/controls/measure_scroll_bar.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/music_text.h"
#include "app/shell/transport/auto_shuttle.h"
#include "app/shell/transport/clock_source.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::array<const char*, kClockSourceCount> kClockIcons = {"ClkInt", "ClkMIDI",
                                                                    "ClkSMPTE"};
constexpr qreal kNowFontScale = 1.5;
constexpr QSize kIconSize(18, 18);
constexpr QSize kPanicIconSize(24, 24);

// The value kDropFrameFps stands for "30D" and anything above it for "30N"; only lower rates are
// shown as their own number.
QString FrameRateText(int fps) {
  if (fps < kDropFrameFps) return QString::number(fps);
  return fps == kDropFrameFps ? "30D" : "30N";
}

}  // namespace

BarItems::BarItems(Shell& shell, QWidget* parent)
    : QWidget(parent), shell_(shell), frame_activation_(shell.frame) {
  // Set before the items are made, since AddTimeItems derives the large font of the Now display
  // from it.
  setFont(shell.fonts.ui_bold);
  setBackgroundRole(QPalette::Window);  // A tool bar hands down that of a button.
  AddTimeItems();
  AddTransportItems();
  AddRangeItems();
  AddTempoItems();
  AddMeterAndPanic();
  shell.views.AddListener(*this);
  // Listening starts only when all items exist, because OnChange uses them unchecked. This first
  // notice, sent by hand, fills every display.
  OnChange({ChangeCode::NewDocument});
}

// Without this the view manager would go on notifying a destroyed object.
BarItems::~BarItems() {
  shell_.views.RemoveListener(*this);
}

// Relies on the constructor having added an item for each id from 0 to kBarItemCount - 1.
void BarItems::Arrange(const BarLayout& layout) {
  for (int id = 0; id < kBarItemCount; ++id) {
    FindAnyControl(this, id)->setGeometry(layout.ItemRect(id));
  }
  resize(layout.Size());
}

// ---- The items

void BarItems::AddTimeItems() {
  now_ = AddDisplay(kNowDisplay, CommandId::GotoTime);
  now_->SetColors(Qt::cyan, Qt::black);
  QFont large = font();
  large.setPointSizeF(large.pointSizeF() * kNowFontScale);
  now_->setFont(large);

  frame_rate_ = AddDisplay(kFrameRateDisplay, CommandId::SettingsTimeFormat);
  frame_rate_->SetAlignment(Qt::AlignHCenter);
  frame_rate_->setFont(shell_.fonts.ui);
  smpte_ = AddDisplay(kSmpteDisplay, CommandStatusText(CommandId::GotoTime),
                      [this] { GoToSmpteTime(shell_); });

  const Document& song = shell_.document;
  scroll_bar_ = new MeasureScrollBar(song, this);
  // These lambdas outlive this method. `song` is itself a reference, so what they capture is the
  // Shell's document and not a local that ends here.
  scroll_bar_->time = [&] { return song.Now(); };
  scroll_bar_->line_left = [&](uint32_t at) { return SEQTICKPREVBEAT(song.CurrentSequence(), at); };
  scroll_bar_->line_right = [&](uint32_t at) {
    return SEQTICKNEXTBEAT(song.CurrentSequence(), at);
  };
  scroll_bar_->start = [&] { return SEQREWIND(song.CurrentSequence()); };
  scroll_bar_->on_move = [&](uint32_t tick) {
    // During playback a drag does not move the song; the line below then puts the scroll bar back
    // to the real time.
    if (!song.playing) SEQSETNOW(song.CurrentSequence(), tick);
    ShowControlBarTime(song.Now());
  };
  Add(kNowScrollBar, scroll_bar_);
}

void BarItems::AddTransportItems() {
  rewind_ = AddToggle(kRewindButton, "RewUp", CommandId::Rewind);
  play_ = AddToggle(kPlayButton, "PlyUp", CommandId::Play);
  record_ = AddToggle(kRecordButton, "RecUp", CommandId::Record);
  loop_ = AddToggle(kLoopButton, "Loop", "Loop the From..Thru region",
                    [this] { SetLoop(shell_, loop_->State()); });
  // Replaces the handler from AddToggle, which would treat the second click like the first. The
  // shuttle command is posted only if the button is on at that moment.
  loop_->on_double_click = [this] {
    if (loop_->State()) shell_.commands.Post(CommandId::AutoShuttle);
  };
  overwrite_ = AddToggle(kOverwriteButton, "Punch", CommandId::OverwriteMode);
  step_ = AddToggle(kStepButton, "Step", CommandStatusText(CommandId::StepRecord),
                    [this] { shell_.commands.Post(CommandId::StepRecord); });
  clock_ = AddToggle(kClockButton, kClockIcons.front(), "Change the clock source",
                     [this] { CycleClockSource(shell_); });
}

void BarItems::AddRangeItems() {
  for (const auto& [id, text] : {std::pair(kFromLabel, "From"), std::pair(kThruLabel, "Thru")}) {
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    label->setFont(shell_.fonts.ui);
    Add(id, label);
  }
  from_ = AddDisplay(kFromDisplay, CommandId::MarkFromValue);
  thru_ = AddDisplay(kThruDisplay, CommandId::MarkThruValue);
}

void BarItems::AddTempoItems() {
  tempo_ =
      AddDisplay(kTempoDisplay, "Change the current tempo", [this] { ChangeCurrentTempo(shell_); });
  auto* spinner = new SpinCtrl(this);
  spinner->on_step = [this](SpinStep step) { StepCurrentTempo(shell_, step); };
  Add(kTempoSpinner, spinner);

  for (int index = 0; index < kTempoRatios; ++index) {
    // Ids run on from the first, so index 2 gets kFirstRatioDisplay + 2. The index is captured by
    // value, as the loop variable is gone when a click comes.
    ratios_[index] = AddDisplay(kFirstRatioDisplay + index, "Change the value of this tempo ratio",
                                [this, index] { ChangeTempoRatio(shell_, index); });
    ratio_buttons_[index] =
        AddToggle(kFirstRatioButton + index, {}, "Select this tempo ratio",
                  [this, index] { SEQSELECTTEMPORATIO(shell_.document.CurrentSequence(), index); });
  }
}

void BarItems::AddMeterAndPanic() {
  meter_ = new MeterButton(shell_.fonts, this);
  // This button does not come from AddDisplay or AddToggle, so its action has to be wrapped in
  // Refreshing here.
  connect(meter_, &QToolButton::clicked, this,
          [this] { PostCall(this, Refreshing([this] { ChangeCurrentMeter(shell_); })); });
  Add(kMeterButton, meter_, "Change the current meter");

  auto* panic = new QToolButton(this);
  panic->setIcon(LoadIcon("Panic"));
  panic->setIconSize(kPanicIconSize);
  connect(panic, &QToolButton::clicked, this, [this] { shell_.commands.Post(CommandId::Panic); });
  Add(kPanicButton, panic);
}

// The help text is stored as the accessible description, where eventFilter reads it when the
// pointer enters. An item that skipped this method would have no help, no id for Arrange and no
// check of its presses.
void BarItems::Add(int id, QWidget* item, const QString& help) {
  SetControlId(item, id);
  item->setFocusPolicy(Qt::NoFocus);
  item->setAccessibleDescription(help);
  item->installEventFilter(this);
}

SemiStatic* BarItems::AddDisplay(int id, const QString& help, Action on_click) {
  auto* display = new SemiStatic(this, Qt::AlignRight, SemiStatic::Border::Sunken);
  display->on_click = Refreshing(std::move(on_click));
  Add(id, display, help);
  return display;
}

SemiStatic* BarItems::AddDisplay(int id, CommandId command) {
  return AddDisplay(id, CommandStatusText(command),
                    [this, command] { shell_.commands.DispatchCommand(command); });
}

ChkBit* BarItems::AddToggle(int id, const QString& icon, const QString& help, Action on_click) {
  auto* toggle = icon.isEmpty() ? new ChkBit(this) : new ChkBit(icon, this);
  toggle->setIconSize(kIconSize);
  // Both handlers get the same action, so the second of two quick clicks counts as another click.
  toggle->on_click = toggle->on_double_click = Refreshing(std::move(on_click));
  Add(id, toggle, help);
  return toggle;
}

ChkBit* BarItems::AddToggle(int id, const QString& icon, CommandId command) {
  return AddToggle(id, icon, CommandStatusText(command),
                   [this, command] { shell_.commands.DispatchCommand(command); });
}

// The refresh runs even if the action was skipped or had no effect, so a toggle goes back to what
// the document says. If Play is clicked but playback does not start, for instance, the button
// comes up again.
BarItems::Action BarItems::Refreshing(Action action) {
  return [this, action = std::move(action)] {
    // A second click may have been waiting while the first one opened its dialog.
    if (!shell_.frame.IsBlocked()) action();
    ShowTransportState();
    ShowControlBarTime(shell_.document.Now());
  };
}

// ---- The pointer

bool BarItems::eventFilter(QObject* watched, QEvent* event) {
  // The cast holds because Add installs this filter on widgets only.
  const auto& item = static_cast<const QWidget&>(*watched);
  switch (event->type()) {
    case QEvent::Enter:
      shell_.status.SetStatusText(item.accessibleDescription());
      return false;
    case QEvent::Leave:
      shell_.status.SetStatusText({});
      return false;
    case QEvent::MouseButtonPress:
      return SwallowsPress(item);
    default:
      return false;
  }
}

// Returning true keeps the press from the item. The window check comes first, so a click that
// merely brings the window forward triggers nothing, not even a beep. Of the items locked during
// playback, the scroll bar and the overwrite button stay silent.
bool BarItems::SwallowsPress(const QWidget& item) {
  if (!frame_activation_.WasActiveBeforeThePress()) {
    shell_.frame.activateWindow();
    return true;
  }
  if (item.isEnabled()) return false;
  if (&item == frame_rate_ || &item == step_ || &item == clock_) MessageBeep();
  return true;
}

// ---- The displays

void BarItems::OnChange(const ViewNotify& change) {
  switch (change.code) {
    case ChangeCode::NowMoved:
      return ShowControlBarTime(change.tick);
    case ChangeCode::TransportState:
      return ShowTransportState();
    case ChangeCode::Selection:
      // A running loop follows the marked range: marking 480..960 moves its rewind point to 480
      // and its stop point to 960.
      if (loop_->State()) MoveLoopToRange(shell_.document);
      return ShowRange();
    case ChangeCode::NewDocument:
      ShowTransportState();
      [[fallthrough]];
    // Each of these can alter how a tick reads or how long the song is, so the range and the time
    // are formatted anew even if their ticks are the same.
    case ChangeCode::Tempos:
    case ChangeCode::Meters:
    case ChangeCode::KeySignatures:
    case ChangeCode::Events:
    case ChangeCode::Timebase:
      ShowRange();
      ShowFrameRate();
      scroll_bar_->FitSong();
      return ShowControlBarTime(shell_.document.Now());
    default:
      return;
  }
}

// Each item repaints only when what it shows has changed.
void BarItems::ShowControlBarTime(uint32_t tick) {
  const HSEQ sequence = shell_.document.CurrentSequence();
  now_->SetText(QString::fromStdString(MbtText(sequence, tick, Padding::None)));
  smpte_->SetText(QString::fromStdString(SmpteText(sequence, tick)));
  scroll_bar_->ShowTime(tick);
  tempo_->SetText(TempoText(SEQGETTEMPO(sequence, tick)));
  meter_->ShowMeterAndKey(SEQGETMETER(sequence, tick));
  for (int index = 0; index < kTempoRatios; ++index) {
    const FieldDescriptor ratio{.type = TY_RATIO, .value = SEQGETTEMPORATIO(sequence, index)};
    ratios_[index]->SetText(FormatTypedValue(shell_, ratio));
    // Lights the selected ratio alone: if 1 is selected, button 1 goes on and the others go off.
    ratio_buttons_[index]->SetState(index == SEQWHICHTEMPORATIO(sequence));
  }
}

void BarItems::ShowRange() {
  from_->SetText(FormatTypedValue(shell_, {.type = TY_TIME, .value = shell_.document.from}));
  thru_->SetText(FormatTypedValue(shell_, {.type = TY_TIME, .value = shell_.document.thru}));
}

void BarItems::ShowFrameRate() {
  frame_rate_->SetText(FrameRateText(SEQGETFPS(shell_.document.CurrentSequence())));
}

// States come from the document and settings, not from the clicks. Rewind and Step are always
// released, so they act as plain push buttons. Overwrite is the reverse of the sound_on_sound
// setting, and the clock button is down for any source but the internal one.
void BarItems::ShowTransportState() {
  const Document& document = shell_.document;
  rewind_->SetState(false);
  play_->SetState(document.playing);
  record_->SetState(document.recording);
  loop_->SetState(IsShuttleOn(document));
  overwrite_->SetState(!shell_.settings.sound_on_sound);
  step_->SetState(false);
  clock_->SetState(!UsesInternalClock(document));
  clock_->setIcon(LoadIcon(kClockIcons[ClockSourceIndex(document)]));

  for (QWidget* item : QWidgetList{frame_rate_, scroll_bar_, overwrite_, step_, clock_}) {
    item->setEnabled(!document.playing && !document.recording);
  }
}

}  // namespace lumarok
