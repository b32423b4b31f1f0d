#include "app/shell/control_bar/click_activation.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace lumarok {

ClickActivation::ClickActivation(const QWidget& window) : window_(window) {
  qApp->installEventFilter(this);
}

ClickActivation::~ClickActivation() {
  qApp->removeEventFilter(this);
}

bool ClickActivation::WasActiveBeforeThePress() const {
  const bool just_came_back = came_back_ && Clock::now() - *came_back_ < kPressDelay;
  return window_.isActiveWindow() && !just_came_back;
}

bool ClickActivation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ApplicationStateChange:
      // Also where a modal dialog had taken the activation: it may go while the program is away.
      if (watched == qApp &&
          static_cast<QApplicationStateChangeEvent*>(event)->applicationState() !=
              Qt::ApplicationActive) {
        left_ = true;
      }
      break;
    case QEvent::WindowDeactivate:
      // While a modal dialog is up, the window takes no clicks.
      if (watched == &window_) left_ = !QApplication::activeModalWidget();
      break;
    case QEvent::WindowActivate:
      if (watched == &window_ && std::exchange(left_, false)) came_back_ = Clock::now();
      break;
    // What the user does meanwhile shows that it was not the press that brought the window back.
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
      came_back_.reset();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace lumarok
