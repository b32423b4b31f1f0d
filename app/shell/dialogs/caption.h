#pragma once

class QString;
class QWidget;

namespace lumarok {

// How wide `window` has to be for the window manager's title bar to show its whole caption beside
// the title bar's buttons.
int CaptionWidth(const QWidget& window);

// From now on `window` is as wide as its caption needs and at least `least`, within the screen,
// whatever its layout would make of it; an empty caption stays empty, where the toolkit would put
// the program's name.
void KeepCaptionWhole(QWidget& window, int least = 0);

}  // namespace lumarok
