#pragma once

#include <QObject>

#include "app/shell/shell.h"

class QKeyEvent;

namespace lumarok {

// Sees every key press of the program before the widget with the focus does. The first of these to
// want a key has it: the user's bindings (in dialogs too), the DOS view keys, the keys of the view
// windows, the basic accelerators, the accelerators that are no text keys.
class KeyRouter : public QObject {
 public:
  explicit KeyRouter(Shell& shell);

  bool ScrollLockOn() const { return scroll_lock_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsInFrame(const QWidget& target) const;
  bool Route(QWidget& target, const QKeyEvent& key);
  bool RunWindowKey(const QKeyEvent& key);
  bool IsClaimedBy(QWidget& target, const QKeyEvent& key);

  Shell& shell_;
  bool asking_target_ = false;
  bool scroll_lock_ = false;
};

}  // namespace lumarok
