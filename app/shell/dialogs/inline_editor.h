#pragma once

#include <optional>

#include <QFont>
#include <QRect>

#include "app/shell/dialogs/typed_value.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

inline constexpr int kInlineEditor = 65535;  // The editor's control id, which no dialog uses.

struct InlineEdit {
  QRect cell;                 // In the coordinates of the pane.
  std::optional<QFont> font;  // Without one, the program's normal font.
  Qt::Alignment alignment = Qt::AlignLeft;
  QChar first_character;  // The key that began the edit, which replaces the text.
};

// Edits a value over its cell and, like a dialog, returns when that is over: true when the field
// holds what the user entered. The Tab, Up, Down or click that ended the edit is then sent to the
// pane, once the caller has returned to the event loop. After false, the view may have been closed.
bool InlineEditValue(Shell& shell, QWidget& pane, FieldDescriptor& field, const InlineEdit& edit);

// Cancels the edit that is open anywhere inside `area`.
void CancelInlineEdit(QWidget& area);

}  // namespace lumarok
