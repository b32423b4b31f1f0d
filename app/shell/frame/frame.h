#pragma once

#include <functional>

#include <QMainWindow>

#include "app/shell/shell.h"

class QKeyEvent;

namespace lumarok {

// The program's one main window: menu bar, views and status line. The control bar docks to it as a
// tool bar does.
class Frame : public QMainWindow {
 public:
  explicit Frame(Shell& shell);
  ~Frame() override;

  // Shows `window` in place of the menu, the views and the control bar until EndFrameModal.
  void RunFrameModal(QWidget& window);
  void EndFrameModal();
  bool FrameModalActive() const;

  // True while a dialog, a progress box or a frame-modal window keeps the user from the frame.
  bool IsBlocked() const;
  // Ends every dialog and pop-up menu as Cancel would.
  void CancelOwnedDialogs();

  // Sees each key press before the accelerators and before any dialog does; true takes it.
  std::function<bool(const QKeyEvent&)> key_bindings;
  // Called whenever the program becomes the active one.
  std::function<void()> on_activated;
};

}  // namespace lumarok
