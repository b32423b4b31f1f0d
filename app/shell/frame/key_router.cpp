#include "app/shell/frame/key_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QToolBar>

#include "app/shell/commands/accelerators.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/frame/frame.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

KeyRouter::KeyRouter(Shell& shell) : shell_(shell) {
  qApp->installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  const bool pressed = event->type() == QEvent::KeyPress;
  if (!pressed && (event->type() != QEvent::ShortcutOverride || asking_target_)) return false;
  auto* target = qobject_cast<QWidget*>(watched);
  if (!target) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (pressed) return Route(*target, key);

  // Qt's own shortcuts would come before all of ours, so only the mnemonics remain.
  if (!IsInFrame(*target) || !(key.modifiers() & Qt::ControlModifier)) return false;
  event->accept();
  return true;
}

// Not in its menus, and not while a frame-modal window stands in for the views.
bool KeyRouter::IsInFrame(const QWidget& target) const {
  if (shell_.frame.FrameModalActive() || QApplication::activePopupWidget()) return false;
  // The bar keeps the focus after its use when nothing else had it before.
  const QMenuBar* bar = shell_.frame.menuBar();
  if (bar->hasFocus() && bar->activeAction()) return false;
  return target.window() == &shell_.frame || qobject_cast<QToolBar*>(target.window());
}

bool KeyRouter::Route(QWidget& target, const QKeyEvent& key) {
  if (key.key() == Qt::Key_ScrollLock) {
    if (!key.isAutoRepeat()) scroll_lock_ = !scroll_lock_;
    return true;
  }
  const bool in_frame = IsInFrame(target);
  const auto& bindings = shell_.frame.key_bindings;
  if ((in_frame || target.window()->isModal()) && bindings && bindings(key)) return true;
  if (!in_frame) return false;

  const auto accelerate = [&](AcceleratorTable table) {
    const CommandId command = FindAccelerator(table, key);
    if (command == CommandId::None || IsClaimedBy(target, key)) return false;
    shell_.commands.DispatchCommand(command);
    return true;
  };
  const View* view = shell_.views.ActiveView();
  const bool text_view = view && view->TakesText();
  return (shell_.settings.dos_view_keys && accelerate(AcceleratorTable::DosView)) ||
         RunWindowKey(key) || accelerate(AcceleratorTable::Basic) ||
         (!text_view && accelerate(AcceleratorTable::NonText));
}

// Ctrl+Tab is the MDI client's own.
bool KeyRouter::RunWindowKey(const QKeyEvent& key) {
  QMdiArea* client = shell_.views.MdiClient();
  QMdiSubWindow* window = client->currentSubWindow();
  if (!window) return false;
  switch (key.keyCombination().toCombined() & ~Qt::KeypadModifier) {
    case (Qt::CTRL | Qt::Key_F4).toCombined():
      window->close();
      return true;
    case (Qt::CTRL | Qt::Key_F6).toCombined():
      client->activateNextSubWindow();
      return true;
    case (Qt::CTRL | Qt::SHIFT | Qt::Key_F6).toCombined():
      client->activatePreviousSubWindow();
      return true;
    case (Qt::ALT | Qt::Key_Minus).toCombined():
      window->showSystemMenu();
      return true;
    default:
      return false;
  }
}

// An edit field keeps the keys that it has a use for, in Qt's usual way.
bool KeyRouter::IsClaimedBy(QWidget& target, const QKeyEvent& key) {
  const QScopedValueRollback asking(asking_target_, true);
  QKeyEvent question(QEvent::ShortcutOverride, key.key(), key.modifiers(), key.text());
  question.ignore();
  QApplication::sendEvent(&target, &question);
  return question.isAccepted();
}

}  // namespace lumarok
