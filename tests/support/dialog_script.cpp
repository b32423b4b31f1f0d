/*
 * Filters the events of the whole application and matches each dialog, menu or inline editor that
 * is shown against the front of a queue of steps. The filter itself only posts a call; when that
 * runs, Answer takes the front step and plays it, or Dismiss reports and hides a window that waits
 * in vain. Steps still queued at destruction are reported as failures.
 */
#include "tests/support/dialog_script.h"

#include <cstdlib>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QScopedValueRollback>
#include <QThread>
#include <gtest/gtest.h>

#include "app/shell/dialogs/inline_editor.h"
#include "app/shell/dialogs/message_boxes.h"
#include "tests/support/user_input.h"

namespace test {
namespace {

// A program that asks again after every Cancel would otherwise never end.
constexpr int kMaxDismissals = 20;

// Each nested exec() adds one: a dialog shown at level 1 that then waits is answered at level 2,
// whereas a modeless window is answered at level 1.
int LoopLevel() {
  return QThread::currentThread()->loopLevel();
}

bool IsInlineEditor(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && lumarok::ControlIdOf(widget) == lumarok::kInlineEditor;
}

// A deeper loop alone proves little, as a modeless window shown just before a modal dialog sees it
// too. Inline editors are neither modal nor pop-ups, so they are known by their id.
bool IsOnTop(const QWidget* window) {
  return IsInlineEditor(window) || window == QApplication::activeModalWidget() ||
         window == QApplication::activePopupWidget();
}

}  // namespace

DialogScript::DialogScript() {
  qApp->installEventFilter(this);
}

DialogScript::~DialogScript() {
  for (const Step& step : steps_) ADD_FAILURE() << "Never came: " << step.description;
}

void DialogScript::Expect(Step step) {
  // With A and B waiting behind a running answer the value is 2, so X and then Y give X, Y, A, B.
  // Outside an answer it is 0 and steps are appended. The minimum matters once nested answers have
  // used up some of those waiting.
  const size_t behind = std::min(steps_behind_answer_.value_or(0), steps_.size());
  steps_.insert(steps_.end() - static_cast<ptrdiff_t>(behind), std::move(step));
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == lumarok::kBeepEvent) ++beeps;
  if (event->type() != QEvent::Show || event->spontaneous()) return false;
  if (qobject_cast<QDialog*>(watched) || qobject_cast<QMenu*>(watched) || IsInlineEditor(watched)) {
    auto* window = static_cast<QWidget*>(watched);
    // A dialog that waits has started an event loop of its own by the time this is called.
    const auto answer = [this, dialog = Dialog(window), level = LoopLevel()] {
      if (dialog.IsOpen()) Answer(dialog, LoopLevel() > level && IsOnTop(dialog.Window()));
    };
    // Queued, so that it runs after the show has returned to its caller; with this as context, the
    // call is dropped if the script is destroyed first.
    QMetaObject::invokeMethod(this, answer, Qt::QueuedConnection);
  }
  return false;
}

void DialogScript::Answer(Dialog dialog, bool waits) {
  if (steps_.empty() || !steps_.front().matches(dialog)) {
    const std::string next = steps_.empty() ? "none" : steps_.front().description;
    if (waits) Dismiss(dialog, "Unexpected dialog (expected: " + next + ")");
    return;
  }
  // Taken off the queue before its answer runs, because that answer may add steps or open a dialog
  // meant for the next one.
  const Step step = std::move(steps_.front());
  steps_.pop_front();
  const QScopedValueRollback answering(steps_behind_answer_, std::optional(steps_.size()));
  try {
    Settle();
    step.answer(dialog);
  } catch (const std::exception& error) {
    // Caught here because Qt does not support exceptions that pass through its event loop.
    ADD_FAILURE() << step.description << ": " << error.what();
  }
  if (waits && dialog.IsOpen()) Settle();
  if (waits && dialog.IsOpen()) Dismiss(dialog, "Dialog left open");
}

void DialogScript::Dismiss(const Dialog& dialog, const std::string& reason) {
  ADD_FAILURE() << reason << ": " << dialog.Window()->objectName().toStdString() << " \""
                << dialog.Caption().toStdString() << "\"\n"
                << dialog.Text().toStdString();
  if (++dismissed_ > kMaxDismissals) std::abort();
  dialog.Window()->hide();  // Which ends its loop even when it cannot be cancelled.
}

}  // namespace test
