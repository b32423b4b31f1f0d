#pragma once

#include <memory>

#include <QString>

#include "app/shell/shell.h"

class QFont;
class QLabel;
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
  // An explanation of what is under the pointer, at the left. No text takes it away again.
  void SetStatusText(const QString& text);

 private:
  void Show(const QString& text, Qt::Alignment alignment, const QFont& font);

  const Fonts& fonts_;
  std::unique_ptr<QLabel> label_;
  bool menu_help_shown_ = false;
};

}  // namespace lumarok
