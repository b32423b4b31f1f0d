#pragma once

#include <memory>

#include <QMdiSubWindow>

#include "app/shell/view/view.h"

namespace lumarok {

// The title bar and border around a view, which it owns.
class ViewWindow : public QMdiSubWindow {
 public:
  explicit ViewWindow(std::unique_ptr<View> view);

  // The window that `widget` is part of. Null for what a view shows outside it, such as a dialog.
  static ViewWindow* Of(const QWidget* widget);

  View& Content() const { return view_; }
  // Where it is when neither minimised nor maximised.
  QRect NormalGeometry() const;

 protected:
  bool event(QEvent* event) override;

 private:
  void TrimSystemMenu();

  View& view_;
  QRect normal_geometry_;
};

}  // namespace lumarok
