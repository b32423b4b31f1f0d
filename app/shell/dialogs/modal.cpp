/*
 * Gives dialogs their name, caption and owner, and runs them. SetUpDialog comes first, since
 * RunModal relies on the owner being settled by then.
 */
#include "app/shell/dialogs/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>

#include "app/shell/dialogs/caption.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/help/help.h"

namespace lumarok {

void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, QWidget* owner) {
  dialog.setObjectName(name);
  dialog.setWindowTitle(caption);
  KeepCaptionWhole(dialog);
  if (!owner) owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (!owner) return;

  // The flags are passed along because setParent without them would turn the dialog into a plain
  // child inside its owner.
  dialog.setParent(owner, dialog.windowFlags());
  // A widget announces its end before it deletes its children.
  QObject::connect(owner, &QObject::destroyed, &dialog, [&dialog] {
    // Rejecting ends a running exec(); letting go of the owner then keeps it from deleting a
    // dialog that may be on the stack.
    dialog.reject();
    dialog.setParent(nullptr, dialog.windowFlags());
  });
}

int RunModal(QDialog& dialog) {
  const bool waiting = QApplication::overrideCursor() != nullptr;
  if (waiting) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int result = dialog.exec();
  if (waiting) QApplication::restoreOverrideCursor();
  return result;
}

QPushButton* NewHelpButton(QDialog& dialog, const QString& label, int id) {
  auto* button = NewControl<QPushButton>(id, label);
  QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog] { RequestHelp(&dialog); });
  return button;
}

}  // namespace lumarok
