/*
 * Edits one value in a line edit laid over its cell, while a nested event loop keeps the caller
 * waiting. An event filter on the application handles the edit's own events and catches the
 * presses and the close in the rest of its window that end the edit. The ways out meet in End(),
 * which does its work once and quits the loop. Run() then removes the filter, deletes the edit and
 * posts the events that were held back, so they are delivered after the caller has its answer.
 */
#include "app/shell/dialogs/inline_editor.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/field_keys.h"
#include "app/shell/dialogs/key_capture.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/fonts.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kLongestNumberText = 127;

bool IsPress(const QEvent& event) {
  return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick ||
         event.type() == QEvent::KeyPress;
}

// One edit, from its start to its end. It watches the whole application, because it has to see keys
// before the accelerators do, and clicks before they move the view's cursor.
class InlineEditor : public QObject, public ChangeListener {
 public:
  InlineEditor(Shell& shell, QWidget& pane, FieldDescriptor& field, const InlineEdit& options)
      : shell_(shell),
        field_(field),
        pane_(&pane),
        previous_focus_(pane.window()->focusWidget()),
        edit_(NewControl<QLineEdit>(kInlineEditor, &pane)) {
    edit_->setFrame(false);
    edit_->setContextMenuPolicy(Qt::PreventContextMenu);
    edit_->setFont(options.font.value_or(shell.fonts.ui));
    edit_->setAlignment(options.alignment | Qt::AlignVCenter);
    edit_->setGeometry(options.cell);
    edit_->setMaxLength(field.type == TY_STRING ? std::max(field.max - 1, 0) : kLongestNumberText);
    Show(field.value);
    const QChar first = options.first_character;
    // setText() also drops the selection that Show() made, so the next key is added to this
    // character instead of replacing it.
    if (first.isPrint() && IsTypedValueChar(first, field.type)) edit_->setText(first);
    if (field.type == TY_PITCH) capture_.emplace(shell, [this](int key) { Show(key); });
  }

  bool Run() {
    edit_->show();
    edit_->setFocus();
    // The pane can be destroyed while the loop runs, and the edit with it. edit_ is null by then,
    // so End() just quits the loop.
    connect(edit_, &QObject::destroyed, this, [this] { End(); });
    shell_.views.AddListener(*this);
    QApplication::instance()->installEventFilter(this);
    loop_.exec();
    QApplication::instance()->removeEventFilter(this);
    shell_.views.RemoveListener(*this);

    // The loop can also return without End(), as when the application quits.
    End();
    delete edit_;
    // The filter is gone, so these events are not caught again. They keep their order, a press
    // before its release, and those whose target has died are dropped.
    for (auto& [target, event] : held_events_) {
      if (target) QApplication::postEvent(target, event.release());
    }
    // Repeats the close that TakeOutsideEvent() turned down.
    if (closing_) PostCall(closing_, [window = closing_] { window->close(); });
    return stored_;
  }

  void OnChange(const ViewNotify& change) override {
    if (change.code == ChangeCode::DocumentClosing) End();
  }

  bool eventFilter(QObject* target, QEvent* event) override {
    // The application's filter also sees objects that are not widgets, such as the QWindow behind
    // a frame, and the cast below must not meet them.
    if (!target->isWidgetType() || !edit_) return false;
    auto* widget = static_cast<QWidget*>(target);
    if (widget == edit_) return !ended_ && TakeOwnEvent(*event);
    return widget->window() == edit_->window() && TakeOutsideEvent(*widget, *event);
  }

 private:
  bool TakeOwnEvent(QEvent& event) {
    if (const std::optional<char> key = StepKeyOf(event, field_.type)) {
      Step(*key);
      return true;
    }
    switch (event.type()) {
      case QEvent::ShortcutOverride:
        // Only the menus' letters get past.
        event.setAccepted(!static_cast<QKeyEvent&>(event).modifiers().testFlag(Qt::AltModifier));
        return true;
      case QEvent::KeyPress:
        PressKey(static_cast<QKeyEvent&>(event));
        return true;
      case QEvent::FocusOut:
        LoseFocus(static_cast<QFocusEvent&>(event).reason());
        return false;
      case QEvent::Hide:
        End();
        return false;
      default:
        return false;
    }
  }

  void PressKey(QKeyEvent& key) {
    switch (key.key()) {
      case Qt::Key_Escape:
        return End();
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // A text that cannot be read keeps the edit open. Tab and the arrow keys follow the same
        // rule below.
        if (Store()) End();
        return;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Up:
      case Qt::Key_Down:
        if (!Store()) return;
        Hold(*pane_, key);
        return End();
      default:
        // Calls event() directly, because sendEvent() would lead back through the filter to this
        // function without end.
        if (!IsRefusedCharacter(key, field_.type)) edit_->event(&key);
        key.accept();
    }
  }

  // The user has turned to something else in the frame, or has left the frame.
  void LoseFocus(Qt::FocusReason reason) {
    // Other reasons, such as another window becoming active, end the edit without storing. A
    // failed Store() does not keep it open here, as the focus has already gone.
    if (reason == Qt::MouseFocusReason || reason == Qt::MenuBarFocusReason ||
        reason == Qt::PopupFocusReason) {
      Store();
    }
    End();
  }

  // What ends the edit, and what follows it, waits until the caller has used the value.
  bool TakeOutsideEvent(QWidget& widget, QEvent& event) {
    if (event.type() == QEvent::Close && widget.isAncestorOf(edit_) && !ended_) {
      Store();
      End();
      closing_ = &widget;
      // The window stays open for now, since the caller is still inside Run() and may need it
      // afterwards.
      event.ignore();
      return true;
    }
    // The release of a press that was held has to be held too, or it would reach the widget before
    // its press. Without a held event, releases pass.
    const bool late_release = event.type() == QEvent::MouseButtonRelease && !held_events_.empty();
    if (!IsPress(event) && !late_release) return false;
    // More presses can come before the loop returns. They are held as well, but the value is not
    // stored again.
    if (!ended_) Store();
    End();
    Hold(widget, event);
    event.accept();
    return true;
  }

  void Hold(QWidget& target, const QEvent& event) {
    // The event belongs to its sender and is gone after the filter returns, so a clone is kept.
    held_events_.emplace_back(&target, event.clone());
  }

  void Show(int64_t value) {
    FieldDescriptor shown = field_;
    shown.value = value;
    edit_->setText(FormatTypedValue(shell_, shown));
    edit_->selectAll();
  }

  bool ReadInto(FieldDescriptor& field) {
    if (ParseTypedValue(shell_, edit_->text(), field)) return true;
    MessageBeep();
    edit_->selectAll();
    return false;
  }

  void Step(char key) {
    // Steps a copy: field_ is left to Store(), so Escape after some steps does not store them.
    FieldDescriptor stepped = field_;
    if (ReadInto(stepped) && StepTypedValue(shell_, key, stepped)) Show(stepped.value);
  }

  bool Store() { return stored_ = ReadInto(field_); }

  // The loop may not return at once: a command that cancels the edit runs inside it.
  void End() {
    // The flag has to be set first, because setFocus() and hide() below send FocusOut and Hide to
    // the edit, which come back through the filter.
    if (std::exchange(ended_, true)) return;
    capture_.reset();
    loop_.quit();
    if (!edit_) return;
    // Focus that has already moved elsewhere, say by a click, is left there.
    if (edit_->window()->focusWidget() == edit_ && previous_focus_) previous_focus_->setFocus();
    edit_->hide();
  }

  Shell& shell_;
  FieldDescriptor& field_;
  QPointer<QWidget> pane_;
  QPointer<QWidget> previous_focus_;
  QPointer<QLineEdit> edit_;
  std::optional<KeyCapture> capture_;
  QEventLoop loop_;
  std::vector<std::pair<QPointer<QWidget>, std::unique_ptr<QEvent>>> held_events_;
  QPointer<QWidget> closing_;
  bool ended_ = false;
  bool stored_ = false;
};

}  // namespace

bool InlineEditValue(Shell& shell, QWidget& pane, FieldDescriptor& field, const InlineEdit& edit) {
  if (!HasTextForm(field.type) || FindAnyControl(pane.window(), kInlineEditor)) return false;
  shell.views.CancelModes();
  return InlineEditor(shell, pane, field, edit).Run();
}

void CancelInlineEdit(QWidget& area) {
  // The editor's filter takes the Hide event as the end of the edit and stores nothing.
  if (QWidget* editor = FindAnyControl(&area, kInlineEditor)) editor->hide();
}

}  // namespace lumarok
