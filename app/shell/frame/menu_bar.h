#pragma once

#include <vector>

#include <QMenuBar>

#include "app/shell/shell.h"

namespace lumarok {

// The ten menus, with the open views listed at the end of the Window menu.
class MenuBar : public QMenuBar {
 public:
  explicit MenuBar(Shell& shell);

 protected:
  bool event(QEvent* event) override;

 private:
  void ListViews(QMenu& menu);

  Shell& shell_;
  std::vector<QAction*> view_items_;
};

}  // namespace lumarok
