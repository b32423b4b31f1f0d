#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// What all of the program's dialogs share.
namespace lumarok {

// Makes `dialog` belong to `owner`, or else to the window that the user is working in. It may then
// live on the stack: should the owner go first, it is cancelled instead of deleted. The dialog is
// as wide as its caption needs.
void SetUpDialog(QDialog& dialog, const char* name, const QString& caption, QWidget* owner);

// Answers the dialog's result. The pointer is the normal one meanwhile, also under a WaitCursor.
int RunModal(QDialog& dialog);

QPushButton* NewHelpButton(QDialog& dialog, const QString& label, int id);

}  // namespace lumarok
