/*
 * Turns a list of menu items into a QMenu with nested submenus and keeps it in step with the
 * command table. The constructor builds the actions once; each opening then refreshes their text,
 * visibility, state and check marks. A chosen item is posted, not run inside the menu.
 */
#include "app/shell/commands/command_menu.h"

#include <QKeyEvent>

#include "app/shell/commands/command_table.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"

namespace lumarok {

CommandMenu::CommandMenu(Shell& shell, std::span<const MenuItem> items, QWidget* parent)
    : QMenu(parent), shell_(shell) {
  for (const MenuItem& item : items) {
    if (!item.text) {
      addSeparator();
    } else if (item.items.empty()) {
      AddCommand(item);
    } else {
      // The submenu is a child of this menu, so Qt deletes it; submenus_ only refers to it.
      CommandMenu* submenu = submenus_.emplace_back(new CommandMenu(shell, item.items, this));
      submenu->setTitle(item.text);
      ExplainMenuItem(shell, addMenu(submenu), item.status);
    }
  }
  connect(this, &QMenu::aboutToShow, this, [this] { EnableMenuCommands(); });
  // Only the outermost menu clears the status line. A closing submenu would otherwise wipe the
  // explanation of the item highlighted in its parent.
  if (!dynamic_cast<CommandMenu*>(parent)) {
    connect(this, &QMenu::aboutToHide, this, [this] { shell_.status.SetStatusText({}); });
  }
}

void CommandMenu::AddCommand(const MenuItem& item) {
  QAction* action = addAction(item.text);
  action->setData(static_cast<int>(item.id));
  // The status must not be null. An empty one falls back on the main menu's text for that command.
  ExplainMenuItem(shell_, action, *item.status ? item.status : CommandStatusText(item.id));
  connect(action, &QAction::triggered, this, [this, id = item.id] { shell_.commands.Post(id); });
  rows_.push_back({action, item.id, item.optional});
}

bool CommandMenu::EnableMenuCommands() {
  bool any_enabled = false;
  for (const auto& [action, id, optional] : rows_) {
    const Command* command = shell_.commands.Find(id);
    if (command && command->text) action->setText(command->text());
    // An empty text hides a registered command. Without a row, only an optional item is hidden.
    action->setVisible(command ? !action->text().isEmpty() : !optional);
    action->setEnabled(shell_.commands.IsOfferedToUser(id));
    action->setCheckable(command && command->checked);
    if (action->isCheckable()) action->setChecked(command->checked());
    any_enabled |= action->isEnabled();
  }
  for (CommandMenu* submenu : submenus_) {
    submenu->menuAction()->setEnabled(submenu->EnableMenuCommands());
  }
  return any_enabled;
}

void CommandMenu::keyPressEvent(QKeyEvent* event) {
  const auto row = std::ranges::find(rows_, activeAction(), &Row::action);
  // Separators and submenu titles are not in rows_, so F1 on them goes to QMenu.
  if (event->key() != Qt::Key_F1 || row == rows_.end()) return QMenu::keyPressEvent(event);
  shell_.frame.CloseMenus();
  shell_.help.ShowContextHelp(HelpFor(row->id));
}

void ExplainMenuItem(Shell& shell, QAction* action, const QString& text) {
  QObject::connect(action, &QAction::hovered, action,
                   [&shell, text] { shell.status.SetStatusText(" " + text); });
}

}  // namespace lumarok
