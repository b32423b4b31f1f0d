/*
 * Shows the song's banks in a table and runs the button commands on the selected slot. Every
 * button goes through SysxBankCommand, which refuses some commands during playback, calls the
 * command, counts a change to the song if it answers true, and then refreshes the row and the
 * buttons. The commands leave the work to the bank, dialog and transfer functions and keep no copy
 * of the song's data. The row number is the slot number throughout. The librarian opens the view
 * and keeps the last chosen macro beyond the view's life.
 */
#include "app/views/sysx/sysx_view.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QPushButton>
#include <QTreeWidget>

#include "app/shell/dialogs/file_dialogs.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/shell/help/help.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/view/view_manager.h"
#include "app/views/sysx/sysx_dialogs.h"
#include "app/views/sysx/sysx_transfers.h"

namespace lumarok {
namespace {

constexpr int kViewWidth = 78;  // This and the next two are in characters.
constexpr int kNarrowColumn = 7;
constexpr int kLengthWidth = 10;
constexpr int kMaxTypedName = 39;

// `ask` is the dialog for opening or for saving.
std::optional<std::filesystem::path> AskBankFile(Settings& settings, QWidget* owner, auto ask) {
  const auto file = ask({.types = {{"Sysx binary (*.SYX)", "*.SYX"}},
                         .directory = settings.sysx_file_dir,
                         .owner = owner});
  // Only a chosen file moves the remembered directory. Cancel leaves it alone.
  if (file) settings.sysx_file_dir = file->parent_path();
  return file;
}

// Loading and saving take the same arguments, so both come through here, and a failure is shown on
// the spot.
bool TransferFile(auto transfer, HSYSX bank, const std::filesystem::path& file) {
  const WaitCursor hourglass;
  if (transfer(bank, file.c_str())) return true;
  FileErrorBox();
  return false;
}

}  // namespace

SysxView::SysxView(Shell& shell, int& macro_row)
    : ButtonListView(shell, kKind, kViewWidth,
                     {kNarrowColumn, kNarrowColumn, kLengthWidth, kNarrowColumn}),
      macro_row_(macro_row) {
  // The order matters: ShowAllRows fills rows that SetUpColumns creates, and enables buttons that
  // AddButtons creates.
  AddButtons();
  SetUpColumns();
  ShowAllRows();
  List().setCurrentItem(List().topLevelItem(0));
}

void SysxView::AddButtons() {
  const auto add = [this](Control id, const char* label, BankCommand command, When when,
                          int key = 0) {
    // Captures by value, since `command` and `when` are gone by the time the button is pressed.
    AddButton(new QPushButton(label), id, key, [=, this] { SysxBankCommand(command, when); });
  };
  add(kSendButton, "&Send ", &SysxView::Send, When::Stopped);
  add(kSendAllButton, "Send A&ll", &SysxView::SendAll, When::Stopped);
  add(kReceiveButton, "Re&ceive", &SysxView::ReceiveSysxByMacro, When::Stopped);
  add(kNameButton, "&Name", &SysxView::Rename, When::Always);
  add(kAutoButton, "&Auto", &SysxView::ToggleAutoSend, When::Always);
  add(kPortButton, "&Port", &SysxView::ChoosePort, When::Always);
  add(kEditButton, "&Edit Bytes", &SysxView::EditBytes, When::Stopped, Qt::Key_Return);
  add(kDeleteButton, "&Delete", &SysxView::Delete, When::Stopped, Qt::Key_Delete);
  add(kLoadButton, "L&oad Bank", &SysxView::Load, When::Stopped);
  add(kSaveButton, "Sa&ve Bank", &SysxView::Save, When::Always);
}

// ---- The table

void SysxView::SetUpColumns() {
  QTreeWidget& list = List();
  list.setHeaderLabels({"Bank", "Name", "Length", "Auto", "Port"});
  list.header()->setStretchLastSection(false);
  list.header()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
  list.setColumnWidth(kPortColumn, kNarrowColumn * shell_.fonts.char_width);

  const auto align = [](QTreeWidgetItem* row) {
    row->setTextAlignment(kBankColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(kLengthColumn, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(kAutoColumn, Qt::AlignCenter);
    row->setTextAlignment(kPortColumn, Qt::AlignCenter);
  };
  align(list.headerItem());
  for (int slot = 0; slot < kMaxSysxBanks; ++slot) {
    // Rows are added in slot order and looked up by that position later, so the list must not be
    // sorted.
    align(new QTreeWidgetItem(&list, {QString::number(slot)}));
  }
}

void SysxView::ShowRow(int slot) {
  const HSYSX bank = BankIn(slot);
  QTreeWidgetItem& row = *List().topLevelItem(slot);
  row.setText(kNameColumn, bank ? FromSongText(SysxBankName(bank)) : "<empty>");
  row.setText(kLengthColumn, QString::number(SEQGETSYSXBANKLEN(bank)));
  row.setText(kAutoColumn, SEQGETSYSXBANKPARAM(bank, BankAutoSend) ? "✓" : "--");
  // The engine counts ports from 0 and the user from 1, so a stored 0 shows as 1.
  row.setText(kPortColumn, QString::number(SEQGETSYSXBANKPARAM(bank, BankPort) + 1));
}

void SysxView::ShowAllRows() {
  for (int slot = 0; slot < kMaxSysxBanks; ++slot) ShowRow(slot);
  // The selected slot may have gained or lost its bank, so the buttons are set again as well.
  OnRowsChosen();
}

void SysxView::OnChange(const ViewNotify& change) {
  if (change.code == ChangeCode::NewDocument) ShowAllRows();
}

void SysxView::OnRowsChosen() {
  const HSYSX bank = BankIn(SelectedSlot());
  // Receive, Load and Edit are not in this list because they can start from an empty slot.
  for (const Control id : {kSendButton, kNameButton, kAutoButton, kPortButton, kDeleteButton}) {
    Button(id).setEnabled(bank != 0);
  }
  // Saving needs bytes and not just a bank.
  Button(kSaveButton).setEnabled(SEQGETSYSXBANKLEN(bank) > 0);
}

int SysxView::SelectedSlot() const {
  // Without a current row Qt gives -1, which becomes slot 0.
  return std::max(List().currentIndex().row(), 0);
}

HSYSX SysxView::BankIn(int slot) const {
  return shell_.document.sysx_bank_slots[slot];
}

// ---- Commands

void SysxView::SysxBankCommand(BankCommand command, When when) {
  shell_.help.SetHelpContext(HelpFor(kKind.command));
  if (when == When::Stopped && shell_.document.playing) {
    return ErrorBoxId(StringId::NotWhilePlaying);
  }
  // Read once, so that the row refreshed below is the one the command worked on, even if the
  // selection has moved since.
  const int slot = SelectedSlot();
  if ((this->*command)(slot)) shell_.document.CountChange();
  // The view can be closed while a command is running, and then its rows and buttons must not be
  // touched.
  if (IsClosed()) return;
  ShowRow(slot);
  OnRowsChosen();
}

bool SysxView::Send(int slot) {
  SendSysxBank(shell_, slot);
  return false;
}

bool SysxView::SendAll(int) {
  SendAllSysxBanks(shell_);
  return false;
}

bool SysxView::ReceiveSysxByMacro(int slot) {
  // Cancel at either question leaves `request` empty, and the slot has not been touched yet.
  const std::optional<FillMode> mode = AskFillMode(slot);
  const auto request = mode ? AskDumpRequest(shell_, this, macro_row_) : std::nullopt;
  if (!request) return false;
  const bool received =
      Fill(slot, *mode, [&](HSYSX bank) { return ReceiveSysxBank(shell_, bank, *request); });
  // Whatever the outcome, a bank without bytes does not stay in the slot.
  DestroySysxBankIfEmpty(shell_.document, slot);
  return received;
}

bool SysxView::Rename(int slot) {
  FieldDescriptor name = {
      .type = TY_STRING, .max = kMaxTypedName + 1, .text = SysxBankName(BankIn(slot))};
  // Cancel stops at the first half, so the name is kept and the song does not count as changed.
  return InputValueBox(shell_, "Bank name", "Name:", name, std::nullopt, this) &&
         SEQSETSYSXBANKNAME(BankIn(slot), name.text.c_str());
}

bool SysxView::ToggleAutoSend(int slot) {
  const HSYSX bank = BankIn(slot);
  return SEQSETSYSXBANKPARAM(bank, BankAutoSend, !SEQGETSYSXBANKPARAM(bank, BankAutoSend));
}

bool SysxView::ChoosePort(int slot) {
  FieldDescriptor port = {.type = TY_UNSIGNED,
                          .value = SEQGETSYSXBANKPARAM(BankIn(slot), BankPort) + 1,
                          .min = 1,
                          .max = kMaxPorts};
  // Undoes the shift made for the box: port 1 is stored as 0.
  return InputValueBox(shell_, "Bank port", "Port:", port, std::nullopt, this) &&
         SEQSETSYSXBANKPARAM(BankIn(slot), BankPort, port.value - 1);
}

bool SysxView::EditBytes(int slot) {
  const bool stored = RunSysxEditor(shell_, this, slot);
  // The editor may have made a bank for a text that was then refused, or the user may have removed
  // all the bytes.
  DestroySysxBankIfEmpty(shell_.document, slot);
  return stored;
}

bool SysxView::Delete(int slot) {
  if (!AskOkCancel("Delete bank?", {.owner = this})) return false;
  DestroySysxBank(shell_.document, slot);
  return true;
}

bool SysxView::Load(int slot) {
  const std::optional<FillMode> mode = AskFillMode(slot);
  // The file is asked for only after the fill mode, and Cancel at either leaves the bank as it is.
  const auto file = mode ? AskBankFile(shell_.settings, this, AskFileToOpen) : std::nullopt;
  return file &&
         Fill(slot, *mode, [&](HSYSX bank) { return TransferFile(SEQLOADSYSXBANK, bank, *file); });
}

bool SysxView::Save(int slot) {
  const auto file = AskBankFile(shell_.settings, this, AskFileToSave);
  if (file) TransferFile(SEQSAVESYSXBANK, BankIn(slot), *file);
  // Writing a file does not change the song, so the answer is false even after a success.
  return false;
}

std::optional<FillMode> SysxView::AskFillMode(int slot) {
  // Without bytes there is nothing to replace, so the question is skipped. An empty result means
  // Cancel.
  if (SEQGETSYSXBANKLEN(BankIn(slot)) == 0) return FillMode::Append;
  const Answer answer =
      AskYesNoCancel("Append to existing bytes? (Answer 'No' to replace).", {.owner = this});
  if (answer == Answer::Cancel) return std::nullopt;
  return answer == Answer::Yes ? FillMode::Append : FillMode::Replace;
}

bool SysxView::Fill(int slot, FillMode mode, const std::function<bool(HSYSX)>& append) {
  const FillResult result = FillSysxBank(shell_.document, slot, mode, append);
  // Unchanged needs no message here, because the receiving and loading functions passed as
  // `append` explain their own failures.
  if (result == FillResult::OutOfMemory) ErrorBoxId(StringId::OutOfMemory);
  return result == FillResult::Filled;
}

// ---- The librarian

SysxLibrarian::SysxLibrarian(Shell& shell) : shell_(shell) {
  // Captures `this`, so the librarian has to live as long as the command can be used. The hook
  // below needs only the shell.
  shell.views.AddSingleton(SysxView::kKind, [this] { OpenSysxView(); });
  shell.hooks.send_auto_sysx = [&shell](bool ask) { SendAutoSysxBanks(shell, ask); };
}

// In the bottom right corner.
void SysxLibrarian::OpenSysxView() {
  // The view holds a reference to macro_row_, so a view opened later starts at the macro chosen
  // last.
  auto view = std::make_unique<SysxView>(shell_, macro_row_);
  const QSize area = shell_.views.MdiClient()->size();
  // One line height is allowed for the frame's width, and three for its height with the title.
  const QSize title_and_border(shell_.fonts.line_height, 3 * shell_.fonts.line_height);
  const QSize size = view->sizeHint().expandedTo(view->minimumSizeHint()) + title_and_border;
  // The space left of and above the view. In an area of 800 by 600, a view of 900 by 400 gives
  // -100 and 200, and the -100 becomes 0 so that the left edge stays visible.
  const QSize beside = (area - size).expandedTo({0, 0});
  shell_.views.CreateViewWindow(std::move(view), {QRect({beside.width(), beside.height()}, size)});
}

}  // namespace lumarok
