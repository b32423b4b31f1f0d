#pragma once

#include <QString>

#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

// The line at the bottom of the frame.
class StatusLine {
 public:
  explicit StatusLine(Shell& shell);
  ~StatusLine();

  QWidget* Widget() const;
  QString Text() const;

  // A message from the program, centred and painted at once. No text brings back the default.
  void MsgLine(const QString& text = {});
  // An explanation of what is under the pointer, at the left.
  void SetStatusText(const QString& text);
};

}  // namespace lumarok
