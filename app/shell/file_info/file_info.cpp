/*
 * Lets the user view and edit the song's credits and comments, look at its statistics and print
 * the comments. The dialog works on copies in its widgets, and Run writes them to the document
 * only if it was accepted and something changed. Printing starts after the dialog has closed, so
 * that the pages are made from the texts just written.
 */
#include "app/shell/file_info/file_info.h"

#include <chrono>

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/file_info/comments_pages.h"
#include "app/shell/file_info/credits.h"
#include "app/shell/frame/frame.h"
#include "app/shell/printing/printing.h"

namespace lumarok {
namespace {

constexpr int kCommentsPoints = 12;
constexpr int kTextCharacters = 70;

uint32_t CountSongEvents(const Document& document) {
  uint32_t count = 0;
  for (const TrackEntry& track : document.tracks) count += SEQSTREAMLEN(track.stream);
  return count;
}

// "Tue Mar  9 14:05:00 1993", in English whatever the locale.
QString CreationText(uint32_t seconds_since_1970) {
  // The time is shown in the computer's local time zone.
  const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds_since_1970);
  return time.toString("ddd MMM ") + QString::number(time.date().day()).rightJustified(2) +
         time.toString(" HH:mm:ss yyyy");
}

QString StatisticsText(const FileStats& stats, uint32_t events) {
  // Hours are not carried over into days: 90061 seconds show as 25:01:01.
  const std::chrono::hh_mm_ss editing(std::chrono::seconds(stats.editing_seconds));
  return "Created " + CreationText(stats.created) +
         QString::asprintf("\n\nEditing time:  %02d:%02d:%02d\nRevision:  %u\nEvents:  %u",
                           static_cast<int>(editing.hours().count()),
                           static_cast<int>(editing.minutes().count()),
                           static_cast<int>(editing.seconds().count()), stats.revision, events);
}

class FileInfoDialog {
 public:
  explicit FileInfoDialog(Shell& shell)
      : document_(shell.document),
        dialog_(shell, "FILEINFO", "File Info", fields_, &shell.frame),
        comments_(new QPlainTextEdit) {
    AddTexts();
    // Print accepts the dialog like OK, so edits are stored before they are printed. The request
    // is kept apart from Run's answer, which is false when nothing was edited.
    dialog_.AddButton("&Print", kPrintCommentsButton, [this] {
      print_requested_ = true;
      dialog_.accept();
    });
    dialog_.AddButton("&Stats...", kStatsButton, [this] { ShowStatistics(); });
    // Only changes made after the dialog has started count. Anything flagged while the fields were
    // being filled is cleared here.
    dialog_.on_start = [this] { changed_ = false; };
  }

  // True when it has changed the song.
  bool Run() {
    if (!dialog_.RunParamDialog() || !changed_) return false;
    // toPlainText separates lines with '\n', as Comments requires; WriteComments converts them for
    // storage.
    WriteComments(document_, {comments_->toPlainText(), fields_[0].value != 0});
    for (const Credit& credit : kCredits) {
      SetSongText(document_, credit.text_name, dialog_.Control<QLineEdit>(credit.field)->text());
    }
    return true;
  }

  bool PrintRequested() const { return print_requested_; }

 private:
  void AddTexts() {
    const auto note_change = [this] { changed_ = true; };
    const QFontMetrics metrics = dialog_.fontMetrics();
    const int width = kTextCharacters * metrics.averageCharWidth();
    Form body = dialog_.Body();
    const QString path = document_.DocumentName(Document::NameForm::Path);
    QLabel* path_line = body.Text({}, kSongPathText);
    // Cutting in the middle keeps both the start of a long path and its file name visible.
    path_line->setText(metrics.elidedText(path, Qt::ElideMiddle, 2 * width));
    for (const Credit& credit : kCredits) {
      QLineEdit* edit = body.Edit(credit.label, credit.field);
      // The text is set before the change callback is attached, so that filling the field does not
      // count as an edit.
      edit->setText(GetSongText(document_, credit.text_name));
      edit->setCursorPosition(0);
      dialog_.OnChange(credit.field, note_change);
    }

    const Comments comments = ReadComments(document_);
    comments_->setPlainText(comments.text);
    // Tab moves on to the next control, as in the one-line fields, instead of putting a tab into
    // the text.
    comments_->setTabChangesFocus(true);
    comments_->setMinimumWidth(width);
    QObject::connect(comments_, &QPlainTextEdit::textChanged, &dialog_, note_change);
    body.Add({}, kCommentsField, comments_);
    fields_[0].value = comments.pop_up;
    body.Check("Pop Up on &Open", kPopUpCheck);
    dialog_.OnChange(kPopUpCheck, note_change);
  }

  void ShowStatistics() {
    if (const std::optional<FileStats> stats = ReadFileStats(document_.CurrentSequence())) {
      AppMessageBox({.text = StatisticsText(*stats, CountSongEvents(document_)),
                     .caption = "File Statistics",
                     .owner = &dialog_});
    } else {
      // A song without stored statistics gets only a beep.
      MessageBeep();
    }
    dialog_.FocusField(kTitleField);
  }

  Document& document_;
  bool changed_ = false;
  bool print_requested_ = false;
  // Must stay declared before dialog_, whose constructor takes it: members are initialized in the
  // order of their declaration.
  FieldDescriptor fields_[1] = {{kPopUpCheck, TY_CHECK}};
  ParamDialog dialog_;
  QPlainTextEdit* comments_;
};

}  // namespace

// The font belongs to this object and CommentsPages changes it by reference, so a font chosen for
// one printout is still set for the next.
FileInfo::FileInfo(Shell& shell, Printing& printing)
    : shell_(shell), printing_(printing), print_font_("Times New Roman", kCommentsPoints) {
  print_font_.setStyleHint(QFont::Serif);
  shell.commands.Add({CommandId::FileInfo, When::Always, [this] { FileInfoCommand(); }});
}

void FileInfo::FileInfoCommand() {
  // Done before the dialog opens, because ShowStatistics reads the figures from the sequence while
  // it runs.
  shell_.files.UpdateFileStats(SongFiles::StatsMode::EditingTime);
  FileInfoDialog dialog(shell_);
  // The document counts as changed only when Run has written to it; looking, cancelling or just
  // printing does not count.
  if (dialog.Run()) shell_.document.CountChange();
  if (!dialog.PrintRequested()) return;
  if (shell_.frame.IsBlocked()) return MessageBeep();
  // The preview gets a function that makes the pages, not the pages themselves, so each set is
  // laid out from the document as it is then.
  printing_.RunPrintPreview(
      [this] { return std::make_unique<CommentsPages>(shell_.document, print_font_); });
}

}  // namespace lumarok
