#pragma once

#include <span>

#include <QChar>

class QWidget;

// The keyboard's way to a window's buttons. Both functions answer whether the key belongs to a
// button, and click it once the current event has been handled.
namespace lumarok {

// By its underlined letter, in either case. Beeps when the button is disabled.
bool PressButtonByMnemonic(QWidget& parent, QChar character);

struct ButtonKey {
  int key;  // A Qt::Key.
  int control;
};
bool PressButtonByKey(QWidget& window, int key, std::span<const ButtonKey> table);

}  // namespace lumarok
