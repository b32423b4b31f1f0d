#include "app/shell/control_bar/click_activation.h"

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
  const bool just_activated = activated_ && Clock::now() - *activated_ < kPressDelay;
  return window_.isActiveWindow() && !just_activated;
}

// Whatever the user does after the activation shows that it was not this press that caused it.
bool ClickActivation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      if (watched == &window_) activated_ = Clock::now();
      break;
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
      activated_.reset();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace lumarok
