#pragma once

#include <optional>

#include <QTimer>

#include "app/shell/frame/screen_saver.h"
#include "app/shell/shell.h"

namespace lumarok {

// What the program does by itself for as long as this lives, in menus and dialogs too.
class IdleWork {
 public:
  explicit IdleWork(Shell& shell);

  // Takes the engine's notes, lets the views follow Now and looks after the transport.
  void Poll();
  // Looks whether an auto-save is due.
  void CheckAutoSave();

 private:
  Shell& shell_;
  QTimer poll_timer_;
  QTimer auto_save_timer_;
  bool in_transport_ = false;
  std::optional<ScreenSaverBlock> screen_saver_block_;
};

}  // namespace lumarok
