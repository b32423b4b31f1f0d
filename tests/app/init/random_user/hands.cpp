/*
 * Plays the part of keyboard and mouse by handing events to Qt at the level of windows. Press,
 * MoveBy, Hover and Release share one pointer, with its window, screen position, held button and
 * clock, and send through SendMouse; keys and the wheel go their own way. A press lasts until
 * Release, and a second press before that is ignored.
 */
#include "tests/app/init/random_user/hands.h"

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestkeyboard.h>
#include <QtTest/qtestmouse.h>

#include "tests/support/user_input.h"

namespace test {

void Hands::PressKey(QKeyCombination keys) {
  const QWidget* target = KeyTarget();
  if (!target) return;
  // Handling the key press may destroy the window, and then the release is left out.
  const QPointer window = target->window()->windowHandle();
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    if (window) qt_handleKeyEvent(window, type, keys.key(), keys.keyboardModifiers(), TextOf(keys));
  }
}

void Hands::Press(QWidget& window, QPoint place, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers, bool quick) {
  if (HoldsButton()) return;
  // Moves the clock on by the double click interval, so that Qt cannot pair this press with the
  // last one. A quick press comes only milliseconds later on that clock.
  if (!quick) milliseconds_ += QApplication::doubleClickInterval();
  window_ = window.windowHandle();
  place_ = place;
  held_ = button;
  modifiers_ = modifiers;
  SendMouse(QEvent::MouseButtonPress, button);
}

void Hands::MoveBy(QPoint distance) {
  place_ += distance;
  SendMouse(QEvent::MouseMove, Qt::NoButton);
}

void Hands::Release() {
  // The exchange clears held_ before SendMouse reads it, so the event names the button that went
  // up and reports none as still down.
  if (HoldsButton()) SendMouse(QEvent::MouseButtonRelease, std::exchange(held_, Qt::NoButton));
}

void Hands::Hover(QWidget& window, QPoint place) {
  // During a drag the window that got the press keeps the mouse.
  if (!HoldsButton()) window_ = window.windowHandle();
  MoveBy(place - place_);
}

void Hands::TurnWheel(QWidget& window, QPoint place, int notches) {
  QWheelEvent event(window.mapFromGlobal(place), place, {},
                    {0, notches * QWheelEvent::DefaultDeltasPerStep}, held_, Qt::NoModifier,
                    Qt::NoScrollPhase, /*inverted=*/false);
  // Marks the event as one from the window system, since notify is called directly here.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(window.windowHandle(), &event);
}

void Hands::SendMouse(QEvent::Type type, Qt::MouseButton button) {
  // When its window has gone, the pointer is over the one that lay behind.
  if ((!window_ || !window_->isVisible()) && KeyTarget()) {
    window_ = KeyTarget()->window()->windowHandle();
  }
  if (!window_) return;
  qt_handleMouseEvent(window_, window_->mapFromGlobal(place_), place_, held_, button, type,
                      modifiers_, ++milliseconds_);
}

}  // namespace test
