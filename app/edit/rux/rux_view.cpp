/*
 * Shows one program in an editor above a row of buttons, and keeps track of its file and of
 * whether it has changed. New, Open and closing first go through OfferToSave, and go on only if
 * the text was saved or may be lost. Loading and saving end in SetFile, which clears the change
 * mark. While recording, the command recorder writes its lines into the same editor, through a
 * callback that holds this view.
 */
#include "app/edit/rux/rux_view.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QPushButton>

#include "app/edit/rux/rux_edit.h"
#include "app/edit/rux/rux_files.h"
#include "app/edit/rux/rux_runner.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/colors.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr char kNewProgram[] = ";\r\n\r\n(do\r\n\tNIL\r\n)\r\n\r\n";
// NewProgram selects this word of the template above, so that typing replaces it. It has to occur
// there.
constexpr char kPlaceholder[] = "NIL";
constexpr char kRecordLabel[] = "Record";
constexpr char kStopLabel[] = "/STOP/";
// Sets the language's words apart from the same words in the rest of the help.
constexpr char kKeywordSuffix[] = " (RUX)";

constexpr int kMargin = 2;
constexpr int kButtonCharacters = 14;
constexpr QSize kDefaultCharacters(88, 24);

}  // namespace

// NewProgram comes before the connection, so the template does not count as a change. OfferToSave
// asks nothing at this point, because modified_ is still false.
RuxView::RuxView(Shell& shell, RuxRunner& runner, const RuxSettings& settings)
    : View(shell, kKind),
      runner_(runner),
      editor_(NewControl<RuxEdit>(kEditor, settings, shell.fonts.ui_bold)) {
  CreateRuxViewControls();
  setFocusProxy(editor_);
  ApplyColors();
  NewProgram();
  connect(editor_, &RuxEdit::textChanged, this, [this] {
    // Only the first change after SetFile touches the title; later ones find the flag already set.
    if (!std::exchange(modified_, true)) UpdateTitle();
  });
}

void RuxView::CreateRuxViewControls() {
  const Fonts& fonts = shell_.fonts;
  auto* row = new QHBoxLayout;
  const auto add_button = [&](Control id, const char* label, auto action) {
    auto* button = NewControl<QPushButton>(id, label);
    button->setFont(fonts.ui_bold);
    // A click leaves the keyboard focus, and with it the caret, in the editor.
    button->setFocusPolicy(Qt::NoFocus);
    // Ignoring the size hint lets the buttons shrink with a narrow window, while the maximum width
    // keeps them from filling a wide one.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setMaximumWidth(kButtonCharacters * fonts.char_width);
    connect(button, &QPushButton::clicked, this, action);
    row->addWidget(button, 1);
    return button;
  };
  add_button(kNewButton, "New", &RuxView::NewProgram);
  add_button(kOpenButton, "Open...", &RuxView::OpenRuxFileIntoView);
  add_button(kSaveButton, "Save", &RuxView::Save);
  add_button(kSaveAsButton, "Save As...", &RuxView::SaveAs);
  row->addSpacing(fonts.char_width);
  add_button(kRunButton, "Run", &RuxView::Run);
  row->addSpacing(fonts.char_width);
  // This button is kept because its label changes with the recording.
  record_button_ = add_button(kRecordButton, kRecordLabel, &RuxView::ToggleRecording);
  row->addStretch();
  row->setContentsMargins(kMargin, kMargin, kMargin, kMargin);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins({});
  layout->setSpacing(0);
  layout->addWidget(editor_);
  layout->addLayout(row);
}

QSize RuxView::sizeHint() const {
  return {kDefaultCharacters.width() * shell_.fonts.char_width,
          kDefaultCharacters.height() * shell_.fonts.line_height};
}

void RuxView::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::Colors) ApplyColors();
}

void RuxView::ApplyColors() {
  // Starts from the present palette so that the other roles stay, among them the highlight colors
  // with which the editor flashes a parenthesis.
  QPalette colors = editor_->palette();
  colors.setColor(QPalette::Base, shell_.colors.ColorOf(ScreenElement::WindowBackground));
  colors.setColor(QPalette::Text, shell_.colors.ColorOf(ScreenElement::WindowText));
  editor_->setPalette(colors);
}

std::optional<HelpContext> RuxView::ViewHelpQuery() {
  const QString word = editor_->WordAtCaret();
  // For "insert" this tries "insert (RUX)" and then plain "insert". Once one is shown, the empty
  // result tells the caller that no context is left to open; otherwise the view's general help
  // applies.
  const bool shown = !word.isEmpty() && (shell_.help.ShowKeywordHelp(word + kKeywordSuffix) ||
                                         shell_.help.ShowKeywordHelp(word));
  return shown ? std::nullopt : View::ViewHelpQuery();
}

void RuxView::OnActivated(bool active) {
  if (active) editor_->setFocus();
}

std::optional<bool> RuxView::EditQuery(CommandId id) const {
  switch (id) {
    case CommandId::EditCut:
    case CommandId::EditCopy:
      return editor_->textCursor().hasSelection();
    case CommandId::EditPaste:
      return editor_->canPaste();
    case CommandId::EditUndo:
      return editor_->document()->isUndoAvailable();
    default:
      // No answer, as opposed to false, for a command that this view does not handle itself.
      return std::nullopt;
  }
}

void RuxView::RunOwnCommand(CommandId id) {
  if (id == CommandId::EditCut) editor_->cut();
  if (id == CommandId::EditCopy) editor_->copy();
  // Pasting ends in the editor's insertFromMimeData, so the size check holds here too.
  if (id == CommandId::EditPaste) editor_->paste();
  if (id == CommandId::EditUndo) editor_->undo();
}

void RuxView::OnCloseRequested() {
  if (OfferToSave()) CloseView();
}

void RuxView::OnClosed() {
  // The recorder's callback holds a pointer to this view and must not outlive it.
  shell_.recorder.SetSink({});
}

void RuxView::SetFile(std::filesystem::path file) {
  file_ = std::move(file);
  modified_ = false;
  UpdateTitle();
}

QString RuxView::FileTitle() const {
  return file_.empty() ? "<untitled>" : FromPath(file_.filename());
}

void RuxView::UpdateTitle() {
  // An unchanged file reads "RUX - TEST.RUX " and a changed one "RUX - TEST.RUX*".
  setWindowTitle("RUX - " + FileTitle() + (modified_ ? '*' : ' '));
}

void RuxView::NewProgram() {
  if (!OfferToSave()) return;
  // Setting the text emits textChanged and so marks the program as changed. SetFile has to come
  // last to take the mark back.
  editor_->SetProgram(kNewProgram);
  editor_->find(kPlaceholder);
  SetFile({});
}

// Program files are in the OEM character set.
void RuxView::OpenRuxFileIntoView() {
  if (!OfferToSave()) return;
  const auto file = AskFileToOpen(RuxFileQuestion(shell_, this));
  const auto program = file ? LoadRuxFile(shell_, *file) : std::nullopt;
  // After a cancelled dialog or a failed load, the old text, its file and its change mark are all
  // still in place.
  if (!program) return;
  // SaveTo converts the other way, so the editor holds ANSI text and the file OEM text.
  editor_->SetProgram(platform::OemToAnsi(*program));
  SetFile(*file);
}

bool RuxView::OfferToSave() {
  if (!modified_) return true;
  const Answer answer = AskYesNoCancel("The RUX program " + FileTitle() + " has changed. Save it?");
  // Yes counts only if the saving succeeds. A cancelled Save As dialog or a write error therefore
  // stops the caller, just as Cancel does.
  return answer == Answer::Yes ? Save() : answer == Answer::No;
}

bool RuxView::Save() {
  return file_.empty() ? SaveAs() : SaveTo(file_);
}

bool RuxView::SaveAs() {
  FileQuestion question = RuxFileQuestion(shell_, this);
  question.name = FromPath(file_.filename());
  const auto file = AskFileToSave(question);
  return file && SaveTo(*file);
}

bool RuxView::SaveTo(const std::filesystem::path& file) {
  // A failure returns before SetFile, so the text still counts as changed and keeps its former
  // file.
  if (!SaveRuxFile(shell_, file, platform::AnsiToOem(editor_->Program()))) return false;
  SetFile(file);
  return true;
}

void RuxView::Run() {
  if (shell_.document.playing) return MessageBeep();
  // The runner names the undo step after the help context, so this has to be set before the run.
  shell_.help.SetHelpContext(HelpFor(CommandId::RunRuxProgram));
  // Runs the text as it stands in the editor, saved or not. The result can be dropped, since the
  // runner shows errors itself.
  runner_.RunProgram(editor_->Program());
  editor_->setFocus();
}

void RuxView::ToggleRecording() {
  editor_->setFocus();
  recording_ = !recording_;
  record_button_->setText(recording_ ? kStopLabel : kRecordLabel);
  if (!recording_) {
    // The recorder is detached before the closing line is written, so no recorded line can follow
    // it.
    shell_.recorder.SetSink({});
    return editor_->Insert("\t;-- End of recording --\n");
  }
  shell_.recorder.SetRecordSuppress(false);
  // Lines go in at the caret, wherever it is by then, and replace a selection. Each one passes the
  // editor's size check.
  shell_.recorder.SetSink(
      [this](const std::string& line) { editor_->Insert('\t' + FromSongText(line) + '\n'); });
  editor_->Insert("\n\t;-- Start of recording --\n");
  // The Edit commands are to work on the song now, not on this text.
  PostCall(this, [this] { shell_.views.MdiClient()->activateNextSubWindow(); });
}

}  // namespace lumarok
