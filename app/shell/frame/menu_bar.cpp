/*
 * Builds the menus from the table that MainMenus returns and lists the open views in the Window
 * menu. The list is made anew whenever that menu is about to show, and `view_items_` holds the
 * actions to remove next time. Explanations in the status line go when the pointer or the focus
 * leaves.
 */
#include "app/shell/frame/menu_bar.h"

#include <string_view>

#include <QApplication>

#include "app/shell/commands/command_menu.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kLastDigit = 9;

// View 3 called "A&B" becomes "&3 A&&B", and view 10 gets no mnemonic. A tab would start the
// shortcut column.
QString ViewItemText(int number, QString title) {
  const QString mnemonic = number <= kLastDigit ? "&" : "";
  return mnemonic + QString::number(number) + " " + title.replace("&", "&&").replace('\t', ' ');
}

}  // namespace

MenuBar::MenuBar(Shell& shell) : shell_(shell) {
  setObjectName("LUMAROK");
  for (const MenuItem& item : MainMenus()) {
    auto* menu = new CommandMenu(shell, item.items, this);
    menu->setTitle(item.text);
    ExplainMenuItem(shell, addMenu(menu), item.status);
    if (std::string_view(item.text) == kWindowMenuText) {
      menu->addSeparator();
      connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListViews(*menu); });
    }
  }
}

bool MenuBar::event(QEvent* event) {
  const bool handled = QMenuBar::event(event);
  const bool left = event->type() == QEvent::Leave || event->type() == QEvent::FocusOut ||
                    (event->type() == QEvent::KeyPress && !activeAction());
  if (left && !QApplication::activePopupWidget()) shell_.status.SetStatusText({});
  return handled;
}

void MenuBar::ListViews(QMenu& menu) {
  qDeleteAll(std::exchange(view_items_, {}));
  int number = 0;
  for (View* view : shell_.views.Views()) {
    QAction* action = menu.addAction(ViewItemText(++number, view->windowTitle()));
    action->setCheckable(true);
    action->setChecked(view == shell_.views.ActiveView());
    ExplainMenuItem(shell_, action, {});
    // With `view` as context the connection ends when the view is deleted; IsClosed covers one
    // that is closed but still exists.
    connect(action, &QAction::triggered, view, [this, view] {
      shell_.help.SetHelpContext(HelpContext::Contents);
      if (!view->IsClosed()) shell_.views.Activate(*view);
    });
    view_items_.push_back(action);
  }
}

}  // namespace lumarok
