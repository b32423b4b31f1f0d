#include "app/shell/dialogs/window_frame.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace lumarok {
namespace {

// A window that is not yet shown has not been told its frame; its owner has, as a rule.
QMargins FrameOfShownWindow(const QWidget* window) {
  const QWindow* handle = window ? window->windowHandle() : nullptr;
  return handle && handle->isVisible() ? handle->frameMargins() : QMargins();
}

}  // namespace

QMargins WindowFrameOf(const QWidget& window) {
  for (const QWidget* candidate :
       {window.window(), window.window()->parentWidget(), QApplication::activeWindow()}) {
    const QMargins frame = FrameOfShownWindow(candidate ? candidate->window() : nullptr);
    if (!frame.isNull()) return frame;
  }
  return {};
}

QSize RoomOnScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QMargins frame = WindowFrameOf(window);
  return screen->availableGeometry().size().shrunkBy(frame);
}

}  // namespace lumarok
