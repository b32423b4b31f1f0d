/*
 * Lets the user choose step size, duration and rhythm pattern while chords come in from a take.
 * Each control writes to the settings as it changes. Any change of the step time ends up in
 * SetStepTime, which moves the song, gives the recorder its parameters and sets the point that
 * Delete goes back to. A chord arrives through OnChord, which may advance the time by way of the
 * pattern, and DeleteStep undoes both the chord and that advance.
 */
#include "app/edit/step_record/step_record_dialog.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

#include "app/edit/step_record/pattern_edit.h"
#include "app/edit/step_record/step_settings.h"
#include "app/edit/step_record/step_take.h"
#include "app/shell/controls/button_keys.h"
#include "app/shell/controls/measure_scroll_bar.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"

namespace lumarok {
namespace {

constexpr uint16_t kVelocityAsPlayed = 0;
constexpr int kMaxOtherTicks = 32767;

// The row for a number of ticks that is no note value.
struct OtherRow {
  int radio;
  int button;
  int text;
  const char* label;
  const char* caption;
  const char* prompt;
  int min;
  // Names the setting to read and write, so that the same code serves both rows.
  int StepSettings::*ticks;
};
constexpr OtherRow kOtherStepRow = {.radio = kOtherStepRadio,
                                    .button = kOtherStepButton,
                                    .text = kOtherStepText,
                                    .label = "&Other..",
                                    .caption = "Other Step size",
                                    .prompt = "Step size: ",
                                    .min = 1,
                                    .ticks = &StepSettings::other_step_size};
// Unlike a step, which would then never move the time, a duration may be 0.
constexpr OtherRow kOtherDurationRow = {.radio = kOtherDurationRadio,
                                        .button = kOtherDurationButton,
                                        .text = kOtherDurationText,
                                        .label = "Othe&r..",
                                        .caption = "Other Duration",
                                        .prompt = "Duration: ",
                                        .min = 0,
                                        .ticks = &StepSettings::other_duration};

QStringList ValueLabels(const char* StepValue::*label) {
  QStringList labels;
  for (const StepValue& value : kStepValues) labels.append(value.*label);
  return labels;
}

// Takes Ctrl with one of four keys, from the keypad too. A further modifier, as in
// Ctrl+Shift+Home, leaves the key to the control that has the focus.
std::optional<QScrollBar::SliderAction> ScrollActionOf(const QKeyEvent& key) {
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_PageUp:
      return QScrollBar::SliderPageStepSub;
    case Qt::Key_PageDown:
      return QScrollBar::SliderPageStepAdd;
    case Qt::Key_Home:
      return QScrollBar::SliderToMinimum;
    case Qt::Key_End:
      return QScrollBar::SliderToMaximum;
    default:
      return std::nullopt;
  }
}

class StepRecordDialog : public ParamDialog {
 public:
  // `time_field` is one of `fields`.
  StepRecordDialog(Shell& shell, std::span<FieldDescriptor> fields, FieldDescriptor& time_field,
                   StepSettings& settings)
      : ParamDialog(shell, "StepRecord", "Step Record", fields),
        settings_(settings),
        time_field_(time_field) {
    std::vector<Form> columns = Body().Columns(2);
    AddStepSizes(columns[0].Group("Step Si&ze"));
    AddDurations(columns[1].Group("&Duration"));
    AddStepControls(Body());
    pattern_edit_ = new PatternEdit(settings.pattern);
    Body().Add("&Pattern:", kPatternField, pattern_edit_);
    Control<QPushButton>(kOkButton)->setText("Keep");
    on_start = [this] { Start(); };
  }

  // The order matters. Say 3 events were there and this chord makes it 6: the move sets
  // undo_point_ to the old count_, 3, and only then does count_ become 6. The move also disables
  // Delete, so it is enabled last. Without auto advance the undo point stays where it was, and
  // Delete takes back all chords entered since the time last changed.
  void OnChord(uint32_t count) {
    ShowWhetherKeepable(true);
    if (settings_.auto_advance) {
      // The undo point is thereby set to the count before this chord.
      MoveBySteps(settings_.pattern.Advance());
      pattern_edit_->HighlightPosition();
    }
    count_ = count;
    // Copied after the advance, because DeleteStep goes back from this position.
    pattern_after_chord_ = settings_.pattern;
    delete_->setEnabled(true);
  }

  // Every field has been taken as it changed, so there is nothing left to check.
  void accept() override { done(Accepted); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    // Answering true keeps the key from the control, which might use Ctrl+Home itself.
    const auto action = ScrollActionOf(static_cast<QKeyEvent&>(*event));
    if (action) scroll_bar_->triggerAction(*action);
    return action.has_value();
  }

  // One hand is on the MIDI keyboard, so outside the edits the underlined letters need no Alt.
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    // A line edit with the focus uses up the letters typed into it, so they do not get here.
    if (text.size() == 1 && PressButtonByMnemonic(*this, text.front())) return;
    ParamDialog::keyPressEvent(event);
  }

 private:
  // ---- The controls

  void AddStepSizes(Form form) {
    steps_ = form.Radios(kFirstStepRadio, ValueLabels(&StepValue::step_label));
    AddOtherRow(form, *steps_, kOtherStepRow);
    dotted_ = form.Check("&.  (Dotted)", kDottedCheck);
  }

  void AddDurations(Form form) {
    durations_ = form.Radios(kFirstDurationRadio, ValueLabels(&StepValue::duration_label));
    AddOtherRow(form, *durations_, kOtherDurationRow);
    auto* follow = new QRadioButton("&Follow Step Size");
    form.Add({}, kFollowStepRadio, follow);
    // In the group it excludes the other durations, and its id gives ChooseDuration the value to
    // store.
    durations_->addButton(follow, kFollowStepRadio);
  }

  void AddOtherRow(Form form, QButtonGroup& group, const OtherRow& row) {
    auto* radio = NewControl<QRadioButton>(row.radio, " ");
    group.addButton(radio, row.radio);
    auto* button = NewControl<QPushButton>(row.button, row.label);
    // The row is captured by reference, so it has to outlive the dialog, as the two constants do.
    connect(button, &QPushButton::clicked, this, [this, &row] { AskOther(row); });
    QGridLayout* grid = form.Grid();
    grid->addWidget(radio, 0, 0);
    grid->addWidget(button, 0, 1);
    grid->addWidget(NewControl<QLabel>(row.text, QString::number(settings_.*row.ticks)), 0, 2);
    grid->setColumnStretch(2, 1);
  }

  void AddStepControls(Form form) {
    delete_ = NewControl<QPushButton>(kDeleteStepButton, "Delete");
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteStep(); });
    auto* advance = NewControl<QPushButton>(kAdvanceButton, "&Advance");
    connect(advance, &QPushButton::clicked, this, [this] {
      // With the focus left on this button, Enter would advance again instead of pressing the
      // default button.
      steps_->checkedButton()->setFocus();
      MoveBySteps(1);
    });

    scroll_bar_ = NewControl<MeasureScrollBar>(kStepScrollBar, shell_.document);
    scroll_bar_->time = [this] { return step_time_; };
    scroll_bar_->line_left = [this](uint32_t time) { return StepBefore(time); };
    scroll_bar_->line_right = [this](uint32_t time) {
      // A step that would reach the limit is not taken at all, just as StepBefore stays put when
      // less than a step is left.
      return time + StepSize() < kMaxTime ? time + StepSize() : time;
    };
    scroll_bar_->on_move = [this](uint32_t time) { ShowStepTime(time); };
    time_edit_ = NewControl<QLineEdit>(kStepTimeField);

    QGridLayout* grid = form.Grid();
    grid->addWidget(delete_, 0, 0);
    grid->addWidget(advance, 0, 1);
    grid->addWidget(NewControl<QCheckBox>(kAutoAdvanceCheck, "A&uto Advance"), 0, 2, 1, 2);
    grid->addWidget(scroll_bar_, 1, 0, 1, 3);
    grid->addWidget(time_edit_, 1, 3);
    grid->setColumnStretch(2, 1);
  }

  // The controls show the settings by now, so every change from here on is the user's.
  void Start() {
    // A click on the choice that is made already counts, and so does an arrow key, which is none.
    const auto on_choice = [this](QButtonGroup* group, void (StepRecordDialog::*choose)()) {
      connect(group, &QButtonGroup::idClicked, this, choose);
      // One click may arrive both ways. That does no harm, since the handlers just read the state
      // of the group again.
      OnChange(group->checkedId(), [this, choose] { (this->*choose)(); });
    };
    on_choice(steps_, &StepRecordDialog::ChooseStepSize);
    on_choice(durations_, &StepRecordDialog::ChooseDuration);
    OnChange(kDottedCheck, [this] {
      settings_.dotted = dotted_->isChecked();
      UpdateStepParams();
    });
    OnChange(kAutoAdvanceCheck,
             [this] { settings_.auto_advance = *ReadDialogField(kAutoAdvanceCheck); });
    OnChange(kStepTimeField, [this] { TakeTypedTime(); });
    for (QWidget* control : findChildren<QWidget*>()) {
      // A widget without an id counts as the Help button here, and neither gets the filter.
      if (ControlIdOf(control).value_or(kHelpButton) != kHelpButton) {
        control->installEventFilter(this);
      }
    }
    ShowWhetherKeepable(false);
    // The field shows this time already, so its text is not written again.
    SetStepTime(time_field_.value);
  }

  // Before the first chord there is nothing to keep, so Enter closes the dialog. From that chord
  // on Enter keeps the take, and deleting chords does not change this back.
  void ShowWhetherKeepable(bool keepable) {
    auto* keep = Control<QPushButton>(kOkButton);
    auto* close = Control<QPushButton>(kCancelButton);
    keep->setEnabled(keepable);
    close->setText(keepable ? "Cancel" : "Close");
    (keepable ? keep : close)->setDefault(true);
  }

  void DisableDelete() {
    // Qt hands the focus of a disabled widget on to the next one, which could be a button that
    // Enter would then press.
    if (focusWidget() == delete_) steps_->checkedButton()->setFocus();
    delete_->setEnabled(false);
  }

  // ---- Step size and duration

  uint32_t StepSize() const { return settings_.StepSize(shell_.document.Ppq()); }

  // Has to run after each change of step time, step size or duration, because the recorder uses
  // the parameters it was last given.
  void UpdateStepParams() {
    time_field_.max = StepSize();
    dotted_->setEnabled(settings_.CanBeDotted());
    SEQSTEPRECPARAMS(step_time_, settings_.Duration(shell_.document.Ppq()), kVelocityAsPlayed);
  }

  void ChooseStepSize() {
    settings_.step = steps_->checkedId() - kFirstStepRadio;
    // This changes nothing if the box is clear already, so the parameters are updated below in any
    // case.
    dotted_->setChecked(false);
    UpdateStepParams();
  }

  void ChooseDuration() {
    settings_.duration = durations_->checkedId() - kFirstDurationRadio;
    if (settings_.duration == kOtherChoice) dotted_->setChecked(false);
    UpdateStepParams();
  }

  void AskOther(const OtherRow& row) {
    auto* radio = Control<QRadioButton>(row.radio);
    radio->setChecked(true);
    // The box works on a copy, so cancelling it leaves the ticks as they were, though the radio
    // button stays checked.
    FieldDescriptor ticks{
        .type = TY_UNSIGNED, .value = settings_.*row.ticks, .min = row.min, .max = kMaxOtherTicks};
    if (InputValueBox(shell_, row.caption, row.prompt, ticks, std::nullopt, this)) {
      settings_.*row.ticks = ticks.value;
      Control<QLabel>(row.text)->setNum(settings_.*row.ticks);
      UpdateStepParams();
    }
    // Or Enter would ask again, instead of closing the dialog.
    if (focusWidget() == Control(row.button)) radio->setFocus();
  }

  // ---- The step time

  uint32_t StepBefore(uint32_t time) const { return time >= StepSize() ? time - StepSize() : time; }

  // Only for moving forward. DeleteStep goes back one step at a time, so that it can stop near the
  // start.
  void MoveBySteps(int steps) { ShowStepTime(step_time_ + steps * StepSize()); }

  void DeleteStep() {
    // The answer replaces count_, because the next change of time makes that the new undo point.
    count_ = SEQSETRECCOUNT(undo_point_);
    DisableDelete();
    // Without auto advance the chord did not move the time or the pattern, so neither has to go
    // back.
    if (!settings_.auto_advance) return;
    // On its way to this button the focus may have left the pattern, and so restarted it.
    if (settings_.pattern.Text() == pattern_after_chord_.Text()) {
      // The texts are equal, so only the position changes. After an edit the pattern keeps its own
      // position.
      settings_.pattern = pattern_after_chord_;
    }
    uint32_t time = step_time_;
    // The distance includes rests: in "1.3" the chord on 1 advanced by 2, and from 3 GoBack
    // answers 2. Going step by step keeps the unsigned time from wrapping: with a step size of
    // 120, three steps back from 300 give 180, 60 and 60.
    for (int steps = settings_.pattern.GoBack(); steps > 0; --steps) time = StepBefore(time);
    ShowStepTime(time);
    pattern_edit_->HighlightPosition();
  }

  void TakeTypedTime() {
    // Text that gives no time leaves the step time as it is. The signed 64 bits let a value above
    // the limit be compared before it is narrowed.
    const int64_t time = ReadDialogField(kStepTimeField).value_or(step_time_);
    if (time > kMaxTime) return ShowStepTime(kMaxTime);
    // The text is left alone here, or it would be rewritten under the user's hands while typing.
    SetStepTime(time);
  }

  void ShowStepTime(uint32_t time) {
    SetStepTime(std::min(time, kMaxTime));
    // The new text would otherwise come back through TakeTypedTime as if the user had entered it.
    const QSignalBlocker not_typed(time_edit_);
    time_edit_->setText(FormatTypedValue(shell_, {.type = TY_MBT, .value = step_time_}));
  }

  void SetStepTime(uint32_t time) {
    step_time_ = time;
    SEQSETNOW(shell_.document.CurrentSequence(), time);
    scroll_bar_->ShowTime(time);
    UpdateStepParams();
    // What is recorded so far stays from here on, and Delete has nothing to take back until the
    // next chord.
    undo_point_ = count_;
    DisableDelete();
  }

  // The caller's own settings, so changes last even if the dialog is cancelled.
  StepSettings& settings_;
  FieldDescriptor& time_field_;  // Its large step is the step size.
  uint32_t step_time_ = 0;
  uint32_t count_ = 0;       // Of the events after the last chord.
  uint32_t undo_point_ = 0;  // The count that Delete goes back to.
  // Has the position too, which the pattern itself loses when its field loses the focus.
  RhythmPattern pattern_after_chord_;

  QButtonGroup* steps_;
  QButtonGroup* durations_;
  QCheckBox* dotted_;
  QPushButton* delete_;
  MeasureScrollBar* scroll_bar_;
  QLineEdit* time_edit_;
  PatternEdit* pattern_edit_;
};

}  // namespace

bool RunStepRecordDialog(Shell& shell, StepSettings& settings, StepTake& take) {
  // The step time has to stay last, since the dialog is given fields.back(), and the vector must
  // not grow while the dialog holds that reference.
  std::vector<FieldDescriptor> fields = {
      {kFirstStepRadio, TY_RADIO, settings.step, kFirstStepRadio, kOtherStepRadio},
      {kFirstDurationRadio, TY_RADIO, settings.duration, kFirstDurationRadio, kFollowStepRadio},
      {kDottedCheck, TY_CHECK, settings.dotted},
      {kAutoAdvanceCheck, TY_CHECK, settings.auto_advance},
      {kStepTimeField, TY_MBT, shell.document.Now()}};
  StepRecordDialog dialog(shell, fields, fields.back(), settings);
  // Declared after the dialog and so undone before it is destroyed, which keeps the take from
  // calling a dialog that is gone.
  const QScopedValueRollback<std::function<void(uint32_t)>> listening(
      take.on_chord, [&dialog](uint32_t count) { dialog.OnChord(count); });
  return dialog.RunParamDialog();
}

}  // namespace lumarok
