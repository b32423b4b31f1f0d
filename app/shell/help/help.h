#pragma once

#include <memory>
#include <utility>

#include <QObject>
#include <QPointer>
#include <QString>

#include "app/shell/help/help_context.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

class HelpTopics;
class HelpWindow;

// The help window and the current help context. It adds the Help menu's rows, except About, and
// answers F1 and RequestHelp in every dialog.
class Help : public QObject {
 public:
  explicit Help(Shell& shell);
  ~Help() override;

  // That of the command in progress.
  HelpContext GetHelpContext() const { return context_; }
  HelpContext SetHelpContext(HelpContext context) { return std::exchange(context_, context); }

  void ShowContextHelp(HelpContext context);
  // False, and nothing is shown, when no topic has a keyword that begins so.
  bool ShowKeywordHelp(const QString& keyword);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddCommands();
  HelpContext ContextOf(const QWidget& dialog) const;
  const HelpTopics& Topics();
  HelpWindow& OpenWindow();

  Shell& shell_;
  std::unique_ptr<HelpTopics> topics_;  // Read when they are first needed.
  QPointer<HelpWindow> window_;
  HelpContext context_ = HelpContext::Contents;
};

// Gives a dialog a topic of its own in place of the current context.
void SetDialogHelp(QWidget* dialog, HelpContext context);
// What a dialog's Help button does.
void RequestHelp(QWidget* dialog);

}  // namespace lumarok
