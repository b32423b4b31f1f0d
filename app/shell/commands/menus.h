#pragma once

#include <span>
#include <vector>

#include <QString>

#include "app/shell/commands/command_id.h"
#include "app/shell/shell.h"

class QPoint;
class QWidget;

namespace lumarok {

// A command, a submenu (it has items) or a separator (it has no text).
struct MenuItem {
  CommandId id = CommandId::None;
  const char* text = nullptr;  // "&" marks the mnemonic, and a tab comes before the shortcut.
  const char* status = "";     // What the status line says about it.
  std::vector<MenuItem> items;
  bool optional = false;  // Left out, not greyed, while its command has no row.
};

// The menu that also lists the open views.
inline constexpr char kWindowMenuText[] = "&Window";

// The menu bar.
const std::vector<MenuItem>& MainMenus();

// Without "&", and without the dots or the shortcut at its end.
QString CleanMenuText(QString text);
// These are empty for a command that is in no menu.
QString MenuCommandText(CommandId id);
QString CommandStatusText(CommandId id);

// Shows a pop-up menu, enabled and explained like the menu bar, and posts the command chosen.
// An item without a status text takes that of the menu bar's item for the same command.
void RunPopupMenu(Shell& shell, QWidget* owner, const QPoint& global_position,
                  std::span<const MenuItem> items);

}  // namespace lumarok
