#pragma once

#include <span>
#include <vector>

#include <QMenu>

#include "app/shell/commands/menus.h"
#include "app/shell/shell.h"

namespace lumarok {

// A menu of commands. It asks the command table about its items each time it opens, explains them
// in the status line, shows help for one on F1 and posts the one that is chosen. The data of each
// of its actions is the command's number.
class CommandMenu : public QMenu {
 public:
  CommandMenu(Shell& shell, std::span<const MenuItem> items, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  struct Row {
    QAction* action;
    CommandId id;
    bool optional;
  };

  void AddCommand(const MenuItem& item);
  // Answers whether any of its own commands is enabled.
  bool EnableMenuCommands();

  Shell& shell_;
  std::vector<Row> rows_;
  std::vector<CommandMenu*> submenus_;
};

// Shows `text` in the status line whenever the menu item is highlighted.
void ExplainMenuItem(Shell& shell, QAction* action, const QString& text);

}  // namespace lumarok
