/*
 * Gives a dialog's edits, check boxes and radio buttons their key and mouse behaviour through
 * event filters, which are children of their controls and die with them. For an edit that is not
 * plain text, a key, a turn of the wheel or a click on the spinner becomes a step character; the
 * text is then parsed, stepped and formatted again. The edit's text is therefore the current
 * value, and the field descriptor is copied but not written. A plain text edit just gets its
 * length and width.
 */
#include "app/shell/dialogs/field_keys.h"

#include <functional>

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "app/shell/controls/post_call.h"
#include "app/shell/controls/spin_ctrl.h"
#include "app/shell/dialogs/key_capture.h"
#include "app/shell/dialogs/time_picks.h"

namespace lumarok {
namespace {

constexpr int kLongestFieldText = 64;
constexpr int kSpinnerGap = 2;
constexpr char kSpinKeys[] = "+-][";  // By SpinStep.

// Widths in digits. There are only a few, so that the fields of a dialog line up.
constexpr int kNumberWidth = 6;
constexpr int kTimeWidth = 12;
constexpr int kTextWidth = 32;

const QKeyEvent* AsKeyPress(const QEvent& event) {
  return event.type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(&event) : nullptr;
}

int WidthForDigits(const QLineEdit& edit, int digits) {
  constexpr int kFrameDigits = 2;
  return (digits + kFrameDigits) * edit.fontMetrics().horizontalAdvance('0');
}

// Passes a control's events to a function, which answers whether it has taken them.
class EventHook : public QObject {
 public:
  EventHook(QWidget& control, std::function<bool(QEvent&)> take)
      : QObject(&control), take_(std::move(take)) {
    control.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override { return take_(*event); }

 private:
  std::function<bool(QEvent&)> take_;
};

class TypedField : public QObject {
 public:
  TypedField(Shell& shell, QLineEdit& edit, const FieldDescriptor& field)
      : QObject(&edit), shell_(shell), edit_(edit), field_(field), spinner_(new SpinCtrl(&edit)) {
    // The spinner stands in a margin of the edit, so that no layout has to leave room for it.
    const int spinner_width = spinner_->sizeHint().width();
    const bool wide =
        IsTimeType(field.type) || field.type == TY_DURATION || field.type == TY_RELTIME;
    const int text_width = WidthForDigits(edit, wide ? kTimeWidth : kNumberWidth);
    // With digits 8 pixels wide and a spinner of 16, a plain number gets (6 + 2) * 8 = 64 pixels
    // for its text. The edit is then 64 + 2 + 16 = 82 pixels wide, and the spinner starts at 66,
    // inside the right margin of 18.
    edit.setContentsMargins(0, 0, kSpinnerGap + spinner_width, 0);
    edit.setFixedWidth(text_width + kSpinnerGap + spinner_width);
    edit.setMaxLength(kLongestFieldText);

    spinner_->setGeometry(text_width + kSpinnerGap, 0, spinner_width, edit.sizeHint().height());
    spinner_->setCursor(Qt::ArrowCursor);
    spinner_->hide();
    spinner_->on_step = [this](SpinStep step) { Step(kSpinKeys[static_cast<int>(step)]); };
    edit.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A dying edit hides itself once it is no longer a line edit.
    if (!qobject_cast<QLineEdit*>(watched)) return false;
    // Focus and hide events are noted here but not taken, so the edit still handles them itself.
    if (event->type() == QEvent::FocusIn) GainFocus();
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) LoseFocus();
    // An edit without the focus leaves the wheel alone, so that scrolling past it does not change
    // its value.
    if (event->type() == QEvent::Wheel && !edit_.hasFocus()) return false;

    if (const std::optional<char> key = StepKeyOf(*event, field_.type)) {
      Step(*key);
      return true;
    }
    if (IsTimeType(field_.type) && TakeTimePick(*event)) return true;
    // The key is taken even if the type has no plus sign; then nothing is inserted.
    if (const QKeyEvent* press = AsKeyPress(*event); press && press->key() == Qt::Key_Equal) {
      // The plus key needs no Shift.
      if (IsTypedValueChar('+', field_.type)) edit_.insert("+");
      return true;
    }
    return IsRefusedCharacter(*event, field_.type);
  }

 private:
  void GainFocus() {
    spinner_->show();
    // A second FocusIn without a FocusOut between them keeps the capture that is already running.
    if (field_.type != TY_PITCH || capture_) return;
    capture_.emplace(shell_, [this](int key) { Show(key); });
  }

  void LoseFocus() {
    spinner_->hide();
    capture_.reset();
    // Rewrites what was typed in the normal form of a time. An unreadable text becomes the text
    // for 0 here, and hiding the edit has the same effect as leaving it.
    if (IsTimeType(field_.type)) Show(Read().value);
  }

  // A text that cannot be read counts as 0.
  FieldDescriptor Read() const {
    FieldDescriptor read = field_;
    // The copy still holds the field's own value, so a failed parse has to overwrite it.
    if (!ParseTypedValue(shell_, edit_.text(), read)) read.value = 0;
    return read;
  }

  void Show(int64_t value) {
    FieldDescriptor shown = field_;
    shown.value = value;
    const QString text = FormatTypedValue(shell_, shown);
    // setText() moves the cursor to the end and drops the selection and the undo history, so a
    // text that stays the same is not set again.
    if (text != edit_.text()) edit_.setText(text);
  }

  void Step(char key) {
    FieldDescriptor stepped = Read();
    // When the step fails, the text stays as the user typed it, even if it could not be read.
    if (StepTypedValue(shell_, key, stepped)) Show(stepped.value);
  }

  bool TakeTimePick(QEvent& event) {
    const bool press = event.type() == QEvent::KeyPress;
    if (!press && event.type() != QEvent::ShortcutOverride) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    if (!IsTimePickKey(key)) return false;
    // Qt sends ShortcutOverride before the key press. Accepting it keeps a shortcut from using up
    // the key, which then arrives as a KeyPress; the time is picked on that second event, so it is
    // asked for once.
    event.accept();
    if (!press) return true;
    if (const auto time = PickTimeForField(shell_, key, edit_.window())) Show(*time);
    edit_.selectAll();
    return true;
  }

  Shell& shell_;
  QLineEdit& edit_;
  const FieldDescriptor& field_;
  SpinCtrl* spinner_;
  std::optional<KeyCapture> capture_;
};

}  // namespace

std::optional<char> StepKeyOf(const QEvent& event, FieldType type) {
  if (type == TY_STRING) return std::nullopt;
  if (event.type() == QEvent::Wheel) {
    // The size of a turn does not count: 120 and 240 both give one '+'. A purely horizontal turn
    // has a y of 0 and gives no step.
    const int turn = static_cast<const QWheelEvent&>(event).angleDelta().y();
    if (turn != 0) return turn > 0 ? '+' : '-';
  }
  if (const QKeyEvent* press = AsKeyPress(event)) {
    // The signs of the main keyboard are for typing.
    const bool keypad = press->modifiers().testFlag(Qt::KeypadModifier);
    if (keypad && press->key() == Qt::Key_Plus) return '+';
    if (keypad && press->key() == Qt::Key_Minus) return '-';
    if (press->key() == Qt::Key_BracketLeft) return '[';
    if (press->key() == Qt::Key_BracketRight) return ']';
  }
  return std::nullopt;
}

bool IsRefusedCharacter(const QEvent& event, FieldType type) {
  const QKeyEvent* press = AsKeyPress(event);
  // Combinations with Ctrl pass, so that copy and paste go on working.
  if (!press || press->modifiers().testFlag(Qt::ControlModifier)) return false;
  // Arrow keys have no text, and Backspace has one that is not printable, so neither is refused.
  return std::ranges::any_of(press->text(), [type](QChar character) {
    return character.isPrint() && !IsTypedValueChar(character, type);
  });
}

void InstallEditKeys(Shell& shell, QLineEdit& edit, const FieldDescriptor& field) {
  if (field.type != TY_STRING) {
    new TypedField(shell, edit, field);
    return;
  }
  // A field with a max of 100 takes 99 characters, but its minimum width is that of 32 digits plus
  // the frame. A max of 0 gives an edit that takes no characters.
  edit.setMaxLength(std::max(field.max - 1, 0));
  edit.setMinimumWidth(WidthForDigits(edit, std::min(field.max, kTextWidth)));
}

void InstallCheckKeys(QAbstractButton& check) {
  new EventHook(check, [&check](QEvent& event) {
    const QKeyEvent* press = AsKeyPress(event);
    if (!press || (press->key() != Qt::Key_Plus && press->key() != Qt::Key_Minus)) return false;
    // click() is used rather than setChecked() because it also emits clicked(), as the mouse
    // would. A '+' on a box that is already checked changes nothing but is still taken.
    if (check.isChecked() != (press->key() == Qt::Key_Plus)) check.click();
    return true;
  });
}

void InstallRadioKeys(QAbstractButton& radio, QDialog& dialog) {
  new EventHook(radio, [&radio, &dialog](QEvent& event) {
    // The filter sees a mouse event before QWidget drops it for a disabled control, so the state
    // has to be tested here.
    if (event.type() != QEvent::MouseButtonDblClick || !radio.isEnabled()) return false;
    if (static_cast<const QMouseEvent&>(event).button() != Qt::LeftButton) return false;
    radio.setChecked(true);
    PostCall(&dialog, [&dialog] { dialog.accept(); });
    return true;
  });
}

}  // namespace lumarok
