#pragma once

#include <QKeyCombination>
#include <QPoint>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace test {

// Input as the window system delivers it, so that Qt itself finds the widget, keeps the mouse with
// it during a drag, makes double clicks and shuts out the windows behind a dialog. Unlike the
// functions of user_input.h these handle no other events.
class Hands {
 public:
  void PressKey(QKeyCombination keys);

  // Places are on the screen. Only a `quick` press can be the second of a double click.
  void Press(QWidget& window, QPoint place, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
             bool quick);
  void MoveBy(QPoint distance);
  void Release();
  void Hover(QWidget& window, QPoint place);
  void TurnWheel(QWidget& window, QPoint place, int notches);
  bool HoldsButton() const { return held_ != Qt::NoButton; }

 private:
  void SendMouse(QEvent::Type type, Qt::MouseButton button);

  QPointer<QWindow> window_;
  QPoint place_;
  Qt::MouseButton held_ = Qt::NoButton;
  Qt::KeyboardModifiers modifiers_;
  int milliseconds_ = 0;
};

}  // namespace test
