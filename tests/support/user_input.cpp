/*
 * Turns key presses and mouse gestures into Qt events and hands them straight to a widget. Keys go
 * through SendKey and mouse events through SendMouse, and both end in Settle, so what one event
 * causes is done before the next is sent. A gesture can therefore delete its own widget halfway,
 * which is why the functions with several steps hold it in a QPointer.
 */
#include "tests/support/user_input.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QtTest/qtestkeyboard.h>

namespace test {
namespace {

// A command that is posted by an event that was posted, and so on, goes no deeper than this.
constexpr int kSettleRounds = 4;

QWidget* TopWindow() {
  // A modal dialog blocks the frame behind it, so it comes first.
  if (QWidget* dialog = QApplication::activeModalWidget()) return dialog;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->objectName() == "QuorvaneMDIFrame" && window->isVisible()) return window;
  }
  return nullptr;
}

void SendKey(QWidget* target, QKeyCombination keys, const QString& text) {
  // Looked up anew for each key, so that Type follows the focus when a character moves it.
  if (!target) target = KeyTarget();
  if (target) QTest::sendKeyEvent(QTest::Click, target, keys.key(), text, keys.keyboardModifiers());
  Settle();
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint place, Mouse mouse) {
  if (!widget) return;  // The last event has closed it.
  // Qt takes the button that changed, then the buttons still down: a move changes none, and a
  // release leaves none down.
  QMouseEvent event(type, place, widget->mapToGlobal(place),
                    type == QEvent::MouseMove ? Qt::NoButton : mouse.button,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : mouse.button,
                    mouse.modifiers);
  event.setTimestamp(mouse.milliseconds);
  // Marks the event as one from the window system, as real input would be.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(widget, &event);
  Settle();
}

}  // namespace

void ActivateTopWindow() {
  const QWidget* active = QApplication::activeWindow();
  QWidget* top = TopWindow();
  if (top && !top->isMinimized() && !(active && active->isVisible())) top->activateWindow();
}

void Settle() {
  for (int round = 0; round < kSettleRounds; ++round) {
    ActivateTopWindow();
    QApplication::processEvents();
    // processEvents alone does not carry out deferred deletions here, so closed widgets would
    // linger without this.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

QWidget* KeyTarget() {
  if (QWidget* grabber = QWidget::keyboardGrabber()) return grabber;
  QWidget* window = QApplication::activePopupWidget();
  if (!window) window = TopWindow();
  return window && window->focusWidget() ? window->focusWidget() : window;
}

QString TextOf(QKeyCombination keys) {
  const bool printable = keys.key() >= Qt::Key_Space && keys.key() <= Qt::Key_ydiaeresis;
  if (!printable || keys.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) return {};
  const QChar character(keys.key());
  // Letter keys have the codes of capitals: Key_S gives "s", and "S" with Shift. With Ctrl or Alt
  // the result is empty, as it is for Key_Return, which lies beyond the printable range.
  return keys.keyboardModifiers() & Qt::ShiftModifier ? character : character.toLower();
}

void PressKey(QKeyCombination keys, QWidget* target) {
  SendKey(target, keys, TextOf(keys));
}

void Type(const QString& text, QWidget* target) {
  for (const QChar character : text) {
    if (character == '\n') {
      SendKey(target, Qt::Key_Return, "\r");
    } else {
      const auto shift = character.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
      SendKey(target, QKeyCombination(shift, Qt::Key(character.toUpper().unicode())), character);
    }
  }
}

void MousePress(QWidget* widget, QPoint place, Mouse mouse) {
  SendMouse(widget, QEvent::MouseButtonPress, place, mouse);
}

void MouseMove(QWidget* widget, QPoint place, Mouse mouse) {
  SendMouse(widget, QEvent::MouseMove, place, mouse);
}

void MouseRelease(QWidget* widget, QPoint place, Mouse mouse) {
  SendMouse(widget, QEvent::MouseButtonRelease, place, mouse);
}

void MouseHover(QWidget* widget, QPoint place) {
  MouseMove(widget, place, {Qt::NoButton});
}

void MouseClick(QWidget* widget, QPoint place, Mouse mouse) {
  MouseDrag(widget, {place}, mouse);
}

void MouseDoubleClick(QWidget* widget, QPoint place, Mouse mouse) {
  const QPointer alive = widget;
  MouseClick(alive, place, mouse);
  // Qt sends a double click in place of the second press, so the order is press, release, double
  // click, release.
  SendMouse(alive, QEvent::MouseButtonDblClick, place, mouse);
  MouseRelease(alive, place, mouse);
}

void MouseDrag(QWidget* widget, const std::vector<QPoint>& path, Mouse mouse) {
  const QPointer alive = widget;
  // The path needs at least one place. With just one, the loop below is skipped and a plain click
  // remains.
  MousePress(alive, path.front(), mouse);
  for (size_t step = 1; step < path.size(); ++step) MouseMove(alive, path[step], mouse);
  MouseRelease(alive, path.back(), mouse);
}

}  // namespace test
