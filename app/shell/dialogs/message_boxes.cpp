/*
 * Shows modal message boxes and handles the beep and the wait pointer that go with them. The
 * question and error functions all end in AppMessageBox, which builds a MessageDialog on the
 * stack, runs it and turns its result into an Answer. A button's id is at once its control id, its
 * Answer and the dialog's result, so a click needs no translation. Zero stays free for a box that
 * was dismissed without a button.
 */
#include "app/shell/dialogs/message_boxes.h"

#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "app/shell/controls/button_keys.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/modal.h"
#include "app/shell/help/help.h"

namespace lumarok {
namespace {

constexpr int kMargin = 18;
constexpr int kButtonSpacing = 8;
constexpr int kLineLength = 60;  // In average characters.

std::vector<Answer> AnswersOf(BoxButtons buttons) {
  using enum Answer;
  switch (buttons) {
    case BoxButtons::OkCancel:
      return {Ok, Cancel};
    case BoxButtons::AbortRetryIgnore:
      return {Abort, Retry, Ignore};
    case BoxButtons::YesNoCancel:
      return {Yes, No, Cancel};
    case BoxButtons::YesNo:
      return {Yes, No};
    case BoxButtons::RetryCancel:
      return {Retry, Cancel};
    case BoxButtons::Ok:
      // A plain OK box leaves the switch here, and so would a value outside the enum; the caller
      // thus gets at least one button.
      break;
  }
  return {Ok};
}

QString LabelOf(Answer answer) {
  constexpr const char* kLabels[] = {"OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No"};
  // The labels must stand in the order of Answer, which starts at 1: Yes is 6, so it takes index
  // 5, "&Yes".
  return kLabels[static_cast<int>(answer) - static_cast<int>(Answer::Ok)];
}

QLabel* NewIcon(BoxIcon icon) {
  const auto picture = icon == BoxIcon::Stop          ? QStyle::SP_MessageBoxCritical
                       : icon == BoxIcon::Question    ? QStyle::SP_MessageBoxQuestion
                       : icon == BoxIcon::Exclamation ? QStyle::SP_MessageBoxWarning
                                                      : QStyle::SP_MessageBoxInformation;
  auto* label = NewControl<QLabel>(kMessageIcon);
  const QStyle& style = *label->style();
  label->setPixmap(
      style.standardIcon(picture).pixmap(style.pixelMetric(QStyle::PM_MessageBoxIconSize)));
  return label;
}

QLabel* NewText(const QString& text) {
  auto* label = NewControl<QLabel>(kMessageText);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  const int line_width = kLineLength * label->fontMetrics().averageCharWidth();
  // Short text stays on one line. Longer text wraps at about 60 average characters, or wider when
  // a single word needs more: a limit of 420 pixels with an unbreakable path of 500 gives 500.
  if (label->sizeHint().width() > line_width) {
    label->setWordWrap(true);
    label->setMinimumWidth(std::max(line_width, label->minimumSizeHint().width()));
  }
  return label;
}

class MessageDialog : public QDialog {
 public:
  explicit MessageDialog(const MessageBox& box) {
    SetUpDialog(*this, "MESSAGEBOX", box.caption, box.owner);
    if (box.help) SetDialogHelp(this, *box.help);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    auto* message = new QHBoxLayout;
    layout->addLayout(message);
    if (box.icon != BoxIcon::None) message->addWidget(NewIcon(box.icon));
    message->addWidget(NewText(box.text), 1);
    AddButtons(*layout, box);
  }

 protected:
  // There is nothing to type into, so a button's letter needs no Alt.
  void keyPressEvent(QKeyEvent* event) override {
    // A key that presses no button goes on to QDialog, which handles Esc and Enter.
    if (event->text().size() == 1 && PressButtonByMnemonic(*this, event->text().front())) return;
    QDialog::keyPressEvent(event);
  }

 private:
  void AddButtons(QBoxLayout& layout, const MessageBox& box) {
    QList<QPushButton*> buttons;
    for (const Answer answer : AnswersOf(box.buttons)) {
      const int id = static_cast<int>(answer);
      buttons.push_back(NewControl<QPushButton>(id, LabelOf(answer)));
      // done() closes the box with the button's id as its result, which AppMessageBox casts back
      // to an Answer.
      connect(buttons.back(), &QPushButton::clicked, this, [this, id] { done(id); });
    }
    if (box.help_button) buttons.push_back(NewHelpButton(*this, "&Help", kMessageHelpButton));

    auto* row = new QHBoxLayout;
    layout.addLayout(row);
    row->setSpacing(kButtonSpacing);
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    row->addStretch();

    // An index out of range falls back to the first button. Help counts as the last one: with Yes,
    // No and Help, 1 preselects No, 2 Help, and 3 gives Yes again.
    QPushButton* preselected = buttons.value(box.default_button, buttons.front());
    preselected->setDefault(true);
    preselected->setFocus();
  }
};

Answer Ask(const QString& question, BoxButtons buttons, const AskOptions& options) {
  return AppMessageBox({.text = question,
                        .caption = LoadString(StringId::ProductTitle),
                        .buttons = buttons,
                        .icon = options.icon,
                        .default_button = options.default_button,
                        .help_button = true,
                        .help = options.help,
                        .owner = options.owner});
}

QString FileErrorText(FileError error) {
  switch (error) {
    case FileError::OutOfMemory:
      return "Out of memory";
    case FileError::ReadWrite:
      return "Read/write error";
    case FileError::NotNativeSong:
      return "Not a Quorvane format file";
    case FileError::NotMidiFile:
      return "Not a MIDI File";
    case FileError::MidiFileFormat:
      return "Not a MIDI File Format 0 or 1 file";
    case FileError::CannotOpen:
      return "Cannot find or open file";
    case FileError::NotSysx:
      return "Not a binary System Exclusive file";
    case FileError::CannotRead:
      return "Cannot read file";
    case FileError::CannotWrite:
      return "Cannot write file -- disk may be full";
    default:
      // Codes without a text of their own end here. FileErrorBox filters out None beforehand, so
      // that one is never described as an error.
      return "General error";
  }
}

}  // namespace

Answer AppMessageBox(const MessageBox& box) {
  MessageDialog dialog(box);
  const int result = RunModal(dialog);
  // Esc ends the dialog with Rejected, which is 0 and no Answer, so it is mapped to Cancel.
  // AskYesNo therefore answers false for Esc, just as for No.
  return result == QDialog::Rejected ? Answer::Cancel : static_cast<Answer>(result);
}

bool AskYesNo(const QString& question, const AskOptions& options) {
  return Ask(question, BoxButtons::YesNo, options) == Answer::Yes;
}

bool AskOkCancel(const QString& question, const AskOptions& options) {
  return Ask(question, BoxButtons::OkCancel, options) == Answer::Ok;
}

Answer AskYesNoCancel(const QString& question, const AskOptions& options) {
  return Ask(question, BoxButtons::YesNoCancel, options);
}

void ErrorBox(const QString& text, HelpContext help) {
  // The beep comes first because the box blocks until the user has answered it.
  MessageBeep();
  AppMessageBox({.text = text, .icon = BoxIcon::Exclamation, .help = help});
}

void ErrorBoxId(StringId id) {
  ErrorBox(LoadString(id));
}

void FileErrorBox(FileError error) {
  if (error != FileError::None) ErrorBox(FileErrorText(error));
}

void UnexpectedSituation(const QString& description, const char* module,
                         std::source_location where) {
  AppMessageBox({.text = description + '\n' + module + ": " + QString::number(where.line()),
                 .caption = "Unexpected situation",
                 .icon = BoxIcon::Stop});
}

void MessageBeep() {
  QApplication::beep();
  QEvent beep(kBeepEvent);
  // sendEvent delivers before it returns and takes no ownership, so the event can live on the
  // stack. postEvent would need one from the heap.
  QApplication::sendEvent(QApplication::instance(), &beep);
}

WaitCursor::WaitCursor() {
  // Qt keeps override cursors on a stack, so wait cursors may nest: each adds one entry and its
  // destructor removes one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  QApplication::restoreOverrideCursor();
}

}  // namespace lumarok
