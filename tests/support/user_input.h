#pragma once

#include <vector>

#include <QKeyCombination>
#include <QPoint>
#include <QString>

class QWidget;

// The keyboard and the mouse. Each function returns once the program has handled what came of it.
namespace test {

// There is no window manager to activate the next window when a dialog has gone.
void ActivateTopWindow();
// Handles the events that wait, those that they post, and deferred deletions.
void Settle();

// Where a key would go: the open menu, or the focus of the dialog on top, or that of the frame.
QWidget* KeyTarget();
// What the keys type; empty when that is nothing.
QString TextOf(QKeyCombination keys);
// PressKey(Qt::Key_Space), PressKey(Qt::CTRL | Qt::Key_S).
void PressKey(QKeyCombination keys, QWidget* target = nullptr);
// One key for each character; '\n' is Return.
void Type(const QString& text, QWidget* target = nullptr);

struct Mouse {
  Qt::MouseButton button = Qt::LeftButton;
  Qt::KeyboardModifiers modifiers;
  int milliseconds = 0;  // The time stamp of the event.
};

// Places are in the widget's own coordinates.
void MousePress(QWidget* widget, QPoint place, Mouse mouse = {});
void MouseMove(QWidget* widget, QPoint place, Mouse mouse = {});  // With the button held.
void MouseRelease(QWidget* widget, QPoint place, Mouse mouse = {});
void MouseHover(QWidget* widget, QPoint place);
void MouseClick(QWidget* widget, QPoint place, Mouse mouse = {});
void MouseDoubleClick(QWidget* widget, QPoint place, Mouse mouse = {});
// Presses at the first place, moves through the others and releases at the last.
void MouseDrag(QWidget* widget, const std::vector<QPoint>& path, Mouse mouse = {});

}  // namespace test
