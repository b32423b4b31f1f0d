#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "app/shell/shell.h"

// Both boxes open with the first update and close with the object. They keep the user from the
// frame meanwhile, and their updates handle waiting events, so any view may repaint during one.
namespace lumarok {

class ProgressBox {
 public:
  enum class Cancel { No, Allowed };

  ProgressBox(Shell& shell, QString caption, Cancel cancel = Cancel::No);
  ~ProgressBox();

  // False once the user has cancelled. Cheap enough to be called for every few events.
  bool ProgressUpdate(int64_t done, int64_t total);
};

class OngoingProcessBox {
 public:
  enum class State { Running, Done, Cancelled };
  enum class Buttons { Cancel, DoneAndCancel };

  explicit OngoingProcessBox(Shell& shell, Buttons buttons = Buttons::Cancel);
  ~OngoingProcessBox();

  State OngoingProcessUpdate(const QString& caption, const QString& text);
  // Only handles events and looks at the buttons.
  State KeepAlive();
};

}  // namespace lumarok
