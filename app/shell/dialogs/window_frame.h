#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace lumarok {

// What the window manager puts around the program's windows, as it has told it for the window that
// `window` belongs to, or else for the active window; nothing while it has told nothing.
QMargins WindowFrameOf(const QWidget& window);

// The room that `window` has on its screen inside that frame.
QSize RoomOnScreen(const QWidget& window);

}  // namespace lumarok
