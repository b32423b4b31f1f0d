/*
 * Wraps a view in an MDI window that leaves decisions to the view: a close request and a blocking
 * dialog are passed on to it as calls. The window tracks its own geometry so that the normal place
 * is still known while it is minimised or maximised.
 */
#include "app/shell/view/view_window.h"

#include <QMenu>
#include <QWindowStateChangeEvent>

namespace lumarok {
namespace {

bool IsNormal(Qt::WindowStates state) {
  return !(state & (Qt::WindowMinimized | Qt::WindowMaximized));
}

}  // namespace

ViewWindow::ViewWindow(std::unique_ptr<View> view) : view_(*view) {
  // The window takes ownership here; view_ was bound before release() emptied the pointer.
  setWidget(view.release());
  setWindowIcon(view_.windowIcon());
  TrimSystemMenu();
}

ViewWindow* ViewWindow::Of(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto* window = dynamic_cast<const ViewWindow*>(widget)) {
      return const_cast<ViewWindow*>(window);
    }
    // A dialog's parent chain can lead back into a view's window, so the search ends at the first
    // top-level widget.
    if (widget->isWindow()) break;
  }
  return nullptr;
}

QRect ViewWindow::NormalGeometry() const {
  return IsNormal(windowState()) ? geometry() : normal_geometry_;
}

bool ViewWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Ignored and not passed to the base class, so the window stays until the view itself acts.
      event->ignore();
      if (!view_.IsClosed()) view_.OnCloseRequested();
      return true;
    case QEvent::WindowBlocked:
      if (!view_.IsClosed()) view_.CancelMode();
      break;
    case QEvent::WindowStateChange: {
      // Qt also sends these, as overrides, for the steps between two states.
      const auto& change = static_cast<QWindowStateChangeEvent&>(*event);
      if (!change.isOverride() && IsNormal(change.oldState())) normal_geometry_ = geometry();
      break;
    }
    default:
      break;
  }
  return QMdiSubWindow::event(event);
}

// "Stay on Top" could not be remembered, and Close would bring Ctrl+W along.
void ViewWindow::TrimSystemMenu() {
  for (QAction* action : systemMenu()->actions()) {
    if (action->isCheckable()) systemMenu()->removeAction(action);
    if (action->shortcuts().isEmpty()) continue;
    // Text after the tab is only displayed in the menu; it binds no key.
    action->setShortcuts(QList<QKeySequence>());
    action->setText(action->text() + "\tCtrl+F4");
  }
}

}  // namespace lumarok
