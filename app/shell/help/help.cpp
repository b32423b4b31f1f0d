/*
 * Opens the help window at the topic that suits a command, the active view or a dialog. F1 and
 * RequestHelp both reach the event filter on the application, which takes the context from a
 * property of the dialog. The topics and the window are created at first use.
 */
#include "app/shell/help/help.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include "app/shell/frame/frame.h"
#include "app/shell/help/help_window.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr char kContextProperty[] = "helpContext";
// Sent to the dialog, since it is all that the sender knows; Help sees it on its way.
constexpr auto kHelpRequest = static_cast<QEvent::Type>(QEvent::User + 3);

// Alt+F1 counts as well; with Ctrl or Shift the key is left to others.
bool IsHelpKey(const QEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  return key.key() == Qt::Key_F1 && !(key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

}  // namespace

Help::Help(Shell& shell) : shell_(shell) {
  AddCommands();
  qApp->installEventFilter(this);
}

Help::~Help() {
  // Done here so that the window goes before the topics it was made with, which are destroyed with
  // the members.
  delete window_;
}

void Help::AddCommands() {
  using enum CommandId;
  const auto add_topic = [this](CommandId id, HelpContext context) {
    shell_.commands.Add({id, When::Always, [this, context] { ShowContextHelp(context); }});
  };
  add_topic(HelpContents, HelpContext::Contents);
  add_topic(HelpRux, HelpFor(ViewRux));
  for (const CommandId id : {HelpCommonQuestions, HelpKeyboard, HelpReadme, HelpOnHelp}) {
    add_topic(id, HelpFor(id));
  }
  shell_.commands.Add({HelpSearch, When::Always, [this] {
                         // A new window first gets the contents as its topic, while one that
                         // exists keeps what it shows.
                         if (!window_) ShowContextHelp(HelpContext::Contents);
                         OpenWindow().ShowSearch();
                       }});
  shell_.commands.Add({HelpForView, When::Always, [this] {
                         View* view = shell_.views.ActiveView();
                         const auto context = view ? view->ViewHelpQuery() : HelpContext::Contents;
                         // Without an active view the contents appear, but a view that answers
                         // with no context opens nothing.
                         if (context) ShowContextHelp(*context);
                       }});
}

void Help::ShowContextHelp(HelpContext context) {
  OpenWindow().ShowTopic(Topics().ForContext(context));
}

bool Help::ShowKeywordHelp(const QString& keyword) {
  const HelpTopic* topic = Topics().ForKeyword(keyword);
  // An unknown keyword opens no window, and the caller gets false.
  if (topic) OpenWindow().ShowTopic(*topic);
  return topic;
}

bool Help::eventFilter(QObject* watched, QEvent* event) {
  const bool requested = event->type() == kHelpRequest;
  if (!watched->isWidgetType() || !(requested || IsHelpKey(*event))) return false;
  const QWidget* dialog = static_cast<QWidget*>(watched)->window();
  const HelpContext context = ContextOf(*dialog);
  // The print preview takes the frame's place, and so it is a dialog that the frame holds.
  const bool in_dialog = qobject_cast<const QDialog*>(dialog) ||
                         (shell_.frame.FrameModalActive() && dialog != window_);
  // F1 outside a dialog, or in one whose context is just the contents, goes on to the usual key
  // handling. A request is answered in either case.
  if (!requested && (!in_dialog || context == HelpContext::Contents)) return false;
  ShowContextHelp(context);
  return true;
}

HelpContext Help::ContextOf(const QWidget& dialog) const {
  const QVariant own = dialog.property(kContextProperty);
  // A dialog that SetDialogHelp has not marked falls back on the context that Help currently
  // holds.
  return own.isValid() ? static_cast<HelpContext>(own.toInt()) : context_;
}

const HelpTopics& Help::Topics() {
  if (!topics_) topics_ = std::make_unique<HelpTopics>();
  return *topics_;
}

HelpWindow& Help::OpenWindow() {
  shell_.views.CancelModes();
  if (!window_) window_ = new HelpWindow(Topics());
  // A modal dialog blocks every window but its own, so it gets this one, and takes it along when it
  // goes.
  QWidget* const dialog = QApplication::activeModalWidget();
  // Nothing moves if the window already belongs to the dialog, or if the dialog is one of its own
  // descendants, which cannot become its parent. With no modal dialog the window loses its parent
  // again.
  if (dialog != window_->parentWidget() && !window_->findChildren<QWidget*>().contains(dialog)) {
    window_->MoveTo(dialog);
  }
  // Clears the minimized state alone, so a maximized window comes back maximized.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->show();
  window_->raise();
  window_->activateWindow();
  return *window_;
}

void SetDialogHelp(QWidget* dialog, HelpContext context) {
  dialog->setProperty(kContextProperty, static_cast<int>(context));
}

void RequestHelp(QWidget* dialog) {
  QEvent request(kHelpRequest);
  // sendEvent returns after the event has been handled, so the request can live on the stack.
  QApplication::sendEvent(dialog, &request);
}

}  // namespace lumarok
