#pragma once

#include <optional>
#include <source_location>

#include <QEvent>
#include <QString>

#include <qezseq.h>

#include "app/shell/help/help_context.h"
#include "app/shell/text/string_table.h"

class QWidget;

namespace lumarok {

// The values are the ids of the buttons, in every dialog.
enum class Answer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };
enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxIcon { None, Stop, Question, Exclamation, Information };

// The controls of a message box besides its answers.
enum MessageBoxControl : int { kMessageHelpButton = 300, kMessageIcon = 2704, kMessageText };

struct MessageBox {
  QString text;  // Always plain text.
  QString caption = "Error";
  BoxButtons buttons = BoxButtons::Ok;
  BoxIcon icon = BoxIcon::None;
  int default_button = 0;  // Counted from the left.
  bool help_button = false;
  std::optional<HelpContext> help;  // Without one, the current context.
  QWidget* owner = nullptr;         // Without one, the active window.
};
// Esc answers Cancel, also in a box without that button.
Answer AppMessageBox(const MessageBox& box);

struct AskOptions {
  BoxIcon icon = BoxIcon::Question;
  int default_button = 0;
  std::optional<HelpContext> help;
  QWidget* owner = nullptr;
};
bool AskYesNo(const QString& question, const AskOptions& options = {});
bool AskOkCancel(const QString& question, const AskOptions& options = {});
Answer AskYesNoCancel(const QString& question, const AskOptions& options = {});

void ErrorBox(const QString& text, HelpContext help = HelpContext::Contents);
void ErrorBoxId(StringId id);
// Explains SEQGETFILEERROR; shows nothing when there was none.
void FileErrorBox(FileError error = SEQGETFILEERROR());
void UnexpectedSituation(const QString& description, const char* module,
                         std::source_location where = std::source_location::current());

// Also sends kBeepEvent to the application object, so that it can be heard without ears.
void MessageBeep();
inline constexpr auto kBeepEvent = static_cast<QEvent::Type>(QEvent::User + 1);

// The hourglass, for as long as this lives. Dialogs that come up meanwhile have the normal pointer.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace lumarok
