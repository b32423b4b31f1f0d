#pragma once

#include <optional>

#include <QPoint>

#include "app/edit/scrap_buffer.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

enum DragDropControl : int {
  kDropBlendRadio = 1200,
  kDropReplaceRadio,
  kDropSlideRadio,
  kDropAskCheck,
};

// What dropped measures do to the material that is there.
struct DropOptions {
  explicit DropOptions(const Settings& settings);
  void Write(const Settings& settings) const;

  // True for OK. With `corner`, the dialog's lower right corner goes to that place on the screen.
  bool RunDialog(Shell& shell, QWidget* owner, std::optional<QPoint> corner = std::nullopt);

  PasteMode mode;
  bool ask;
};

}  // namespace lumarok
