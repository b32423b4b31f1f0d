/*
 * Filters the events of the whole application before their widgets get them, and decides whether
 * the mouse activates a view and whether the widget still sees the click. FocusIn notes that a
 * click has brought the focus to an inactive view, since the view may already be active when the
 * press arrives. The press decides about swallowing, and the drag and release after it follow that
 * decision.
 */
#include "app/shell/view/pointer_rules.h"

#include <utility>

#include <QApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"

namespace lumarok {

PointerRules::PointerRules(Shell& shell) : shell_(shell) {
  qApp->installEventFilter(this);
}

bool PointerRules::eventFilter(QObject* watched, QEvent* event) {
  if (!watched->isWidgetType()) return false;
  auto& widget = static_cast<QWidget&>(*watched);
  switch (event->type()) {
    case QEvent::FocusIn:
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
        // Added to what is there, so that a second FocusIn of the same click cannot undo the
        // first.
        focus_came_by_click_ |= IsInactive(ViewWindow::Of(&widget));
      }
      return false;
    case QEvent::Wheel:
      // The wheel can also move the focus with the mouse as its reason. Without this the next
      // press in the active view would count as an activating one.
      focus_came_by_click_ = false;
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      return OnMouse(widget, static_cast<QMouseEvent&>(*event));
    default:
      return false;
  }
}

bool PointerRules::IsInactive(const ViewWindow* window) const {
  return window && !window->Content().IsClosed() && &window->Content() != shell_.views.ActiveView();
}

bool PointerRules::OnMouse(QWidget& widget, const QMouseEvent& event) {
  // Used up by whatever mouse event comes next, so it serves only the press right behind the focus
  // change.
  const bool focus_came = std::exchange(focus_came_by_click_, false);
  ViewWindow* const window = ViewWindow::Of(&widget);
  const bool inactive = IsInactive(window);

  // The release of a swallowed press goes too, or the widget would get a release without its
  // press.
  if (event.type() == QEvent::MouseButtonRelease) return std::exchange(swallowing_click_, false);
  if (event.type() == QEvent::MouseMove) {
    if (event.buttons()) return swallowing_click_;
    if (inactive && shell_.settings.win_auto_activate)
      window->mdiArea()->setActiveSubWindow(window);
    return false;
  }

  // The title bar and the border, which are the window itself, always take their clicks.
  const bool activates = window && window != &widget && (inactive || focus_came);
  if (activates) shell_.views.Activate(window->Content());
  // A right click activates the view and still reaches the widget. So does the second press of a
  // double click, because the view is active by then.
  swallowing_click_ =
      activates && shell_.settings.win_eat_first_click && event.button() != Qt::RightButton;
  return swallowing_click_;
}

}  // namespace lumarok
