/*
 * Runs the two dialogs of the Sysx view: one edits a bank as text, the other picks a dump request
 * macro and resolves it to a request. The editor writes to the bank only on OK and only when the
 * text was modified, and it remembers whether the engine took the text. The macro path goes from
 * the list in the settings through the parser, which calls back for a number box whenever the
 * macro asks for a value.
 */
#include "app/views/sysx/sysx_dialogs.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/document/document.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/views/sysx/sysx_banks.h"

namespace lumarok {
namespace {

constexpr HelpContext kSysxHelp = HelpFor(CommandId::ViewSysx);
constexpr char kNotANumber[] = "Not a number!";

// ---- The editor

constexpr uint32_t kTextLimit = 32767;
// Three characters for each of 18 bytes make 54, and 5 more give 59.
constexpr int kEditorColumns = 3 * kSysxBytesPerLine + 5;  // With room for a scroll bar.
constexpr int kEditorLines = 14;

class SysxEditor : public ParamDialog {
 public:
  SysxEditor(Shell& shell, QWidget* owner, int slot)
      : ParamDialog(shell, "SYSXEDIT", "Edit System Exclusive Bytes", {}, owner),
        slot_(slot),
        edit_(NewControl<QPlainTextEdit>(kSysxTextEdit)) {
    SetDialogHelp(this, kSysxHelp);
    edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit_->setTabChangesFocus(true);
    const QFontMetrics metrics(edit_->font());
    edit_->setMinimumSize(kEditorColumns * metrics.horizontalAdvance('0'),
                          kEditorLines * metrics.lineSpacing());
    edit_->setPlainText(FromSongText(SysxBankText(shell.document.sysx_bank_slots[slot])));
    // The text as loaded counts as unmodified, which is how OK tells whether there is anything to
    // store.
    edit_->document()->setModified(false);
    Body().Grid()->addWidget(edit_);
    // With an unmodified text, OK skips Store, so Stored() stays false and the song does not count
    // as changed.
    on_ok = [this] { return !edit_->document()->isModified() || Store(); };
  }

  bool Stored() const { return stored_; }

 private:
  // False when the text has to be put right.
  bool Store() {
    const std::string text = ToSongText(edit_->toPlainText());
    uint32_t offset = 0;
    // An empty slot gets its bank here, even if the text is then refused. SysxView::EditBytes
    // removes a bank that is still empty once the editor has closed.
    switch (SEQSYSXASC2BIN(EnsureSysxBank(shell_.document, slot_), text.c_str(), &offset)) {
      case HexResult::Ok:
        stored_ = true;
        break;
      // Answers true like a success, because the text needs no correction, but leaves stored_
      // false.
      case HexResult::Failed:
        ErrorBoxId(StringId::OutOfMemory);
        break;
      case HexResult::NoSysxStart:
        return Refuse("System Exclusive messages must start with 'F0'", 0, 0);
      case HexResult::NoSysxEnd:
        return Refuse("System Exclusive messages must end with 'F7'", text.size(), text.size());
      case HexResult::BadCharacter:
        return Refuse(kNotANumber, offset, offset + 1);
    }
    return true;
  }

  // Marks the place to correct. With equal positions the cursor is only moved there, while a bad
  // character at offset 7 is selected from 7 to 8.
  bool Refuse(const QString& reason, int from, int to) {
    ErrorBox(reason);
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->setFocus();
    return false;
  }

  const int slot_;
  QPlainTextEdit* edit_;
  bool stored_ = false;
};

// ---- Dump request macros

constexpr char kMacroSection[] = "Dump Request Macros";
constexpr size_t kMaxMacroLength = 512;

// Channels are typed from 1 but sent from 0, so a typed 5 is sent as 4. Other numbers are sent as
// typed.
std::optional<uint8_t> AskMacroByte(Shell& shell, QWidget* owner, MacroQuestion question) {
  const bool channel = question == MacroQuestion::Channel;
  const int first = channel ? 1 : 0;
  FieldDescriptor field = {
      .type = TY_INT, .value = first, .min = first, .max = first + kMaxDataByte};
  const char* prompt = channel ? "Channel/Unit Number:" : "Patch/Voice/Config Number:";
  if (!InputValueBox(shell, "Dump Request Macro needs your input", prompt, field, kSysxHelp,
                     owner)) {
    return std::nullopt;
  }
  return field.value - first;
}

// `row` changes only when the dialog is accepted, so Cancel keeps the earlier choice.
std::optional<std::string> AskMacro(Shell& shell, QWidget* owner, int& row) {
  auto macros = shell.settings.File().ReadSection(kMacroSection);
  // Always row 0, so the list is never empty. Its empty text parses to a request without bytes.
  macros.insert(macros.begin(), {"<You start dump on instrument>", ""});

  ParamDialog dialog(shell, "SYSXDRM", "Dump Request Macro", {}, owner);
  SetDialogHelp(&dialog, kSysxHelp);
  QListWidget* list = dialog.Body().List({}, kMacroList);
  for (const auto& macro : macros) list->addItem(QString::fromStdString(macro.key));
  // The settings may hold fewer macros than when `row` was kept: row 5 in a list of 3 becomes row
  // 2.
  list->setCurrentRow(std::min(row, list->count() - 1));
  dialog.AcceptOnDoubleClick(kMacroList);
  if (!dialog.RunParamDialog()) return std::nullopt;
  row = list->currentRow();
  // The list was filled in the order of `macros`, so the row is also the index here.
  return macros.at(row).value.substr(0, kMaxMacroLength);
}

}  // namespace

bool RunSysxEditor(Shell& shell, QWidget* owner, int slot) {
  // Measured before the editor is built, with the same bytes per line as its text. A length of
  // 32767 is already too large.
  if (SEQGETSYSXASCLEN(shell.document.sysx_bank_slots[slot], kSysxBytesPerLine) >= kTextLimit) {
    ErrorBox("System Exclusive bank is too large to edit as text");
    return false;
  }
  SysxEditor editor(shell, owner, slot);
  // How the dialog was closed does not matter to the caller, only whether bytes were stored.
  editor.RunParamDialog();
  return editor.Stored();
}

std::optional<DumpRequest> AskDumpRequest(Shell& shell, QWidget* owner, int& row) {
  const std::optional<std::string> macro = AskMacro(shell, owner, row);
  if (!macro) return std::nullopt;
  const auto [outcome, request] = ParseDumpRequestMacro(
      *macro, [&](MacroQuestion question) { return AskMacroByte(shell, owner, question); });
  if (outcome == ParsedMacro::Outcome::Parsed) return request;
  // A cancelled question ends without a message. By then `row` already follows the chosen macro.
  if (outcome == ParsedMacro::Outcome::NotANumber) ErrorBox(kNotANumber);
  return std::nullopt;
}

}  // namespace lumarok
