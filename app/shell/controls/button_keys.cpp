/*
 * Finds the button that a key stands for, by mnemonic or by table, and posts its click so that it
 * happens after the key event is over.
 */
#include "app/shell/controls/button_keys.h"

#include <algorithm>

#include <QAbstractButton>

#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"

namespace lumarok {
namespace {

bool HasMnemonic(const QAbstractButton& button, QChar character) {
  // The text between the first ampersand and the next: "Re&cord" gives "cord". Without an
  // ampersand it is empty and matches nothing.
  const QString marked = button.text().section('&', 1, 1);
  return marked.startsWith(character, Qt::CaseInsensitive);
}

void PostClick(QAbstractButton* button) {
  PostCall(button, [button] { button->click(); });
}

}  // namespace

bool PressButtonByMnemonic(QWidget& parent, QChar character) {
  for (auto* button : parent.findChildren<QAbstractButton*>()) {
    if (button->window() != parent.window() || !HasMnemonic(*button, character)) continue;
    if (button->isEnabled()) {
      PostClick(button);
    } else {
      MessageBeep();
    }
    return true;
  }
  return false;
}

bool PressButtonByKey(QWidget& window, int key, std::span<const ButtonKey> table) {
  const auto entry = std::ranges::find(table, key, &ButtonKey::key);
  if (entry == table.end()) return false;
  auto* button = FindControl<QAbstractButton>(&window, entry->control);
  // A disabled or absent button still uses up its key, without a beep.
  if (button && button->isEnabled()) PostClick(button);
  return true;
}

}  // namespace lumarok
