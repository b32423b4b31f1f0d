#pragma once

#include <QObject>

#include "app/shell/shell.h"

class QMouseEvent;

namespace lumarok {

class ViewWindow;

// How the mouse activates a view: by a click, which then usually does nothing else, or with Auto
// Activate by merely moving over it.
class PointerRules : public QObject {
 public:
  explicit PointerRules(Shell& shell);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsInactive(const ViewWindow* window) const;
  // True when the event is swallowed.
  bool OnMouse(QWidget& widget, const QMouseEvent& event);

  Shell& shell_;
  // Qt moves the focus, and so activates the view, just before it delivers the press.
  bool focus_came_by_click_ = false;
  bool swallowing_click_ = false;
};

}  // namespace lumarok
