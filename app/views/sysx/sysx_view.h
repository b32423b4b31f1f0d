#pragma once

#include <functional>
#include <optional>

#include <qezseq.h>

#include "app/shell/commands/command_table.h"
#include "app/views/button_list_view.h"
#include "app/views/sysx/sysx_banks.h"

namespace lumarok {

// The song's 256 bank slots, and the buttons that work on the selected one.
class SysxView : public ButtonListView {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewSysx, "SYSX.1", "Sysx View", "SysxView"};

  enum Control : int {
    kSendButton = 1,
    kSendAllButton,
    kReceiveButton,
    kNameButton,
    kAutoButton,
    kPortButton,
    kEditButton,
    kDeleteButton,
    kLoadButton,
    kSaveButton,
  };
  enum Column : int { kBankColumn, kNameColumn, kLengthColumn, kAutoColumn, kPortColumn };

  // `macro_row` is where the list of dump request macros opens.
  SysxView(Shell& shell, int& macro_row);

  void OnChange(const ViewNotify& change) override;

 protected:
  void OnRowsChosen() override;
  bool TakesClicks() const override { return true; }

 private:
  void AddButtons();
  void SetUpColumns();
  void ShowRow(int slot);
  void ShowAllRows();

  // Each of these works on one slot, and answers whether it has changed the song.
  using BankCommand = bool (SysxView::*)(int slot);
  bool Send(int slot);
  bool SendAll(int slot);
  bool ReceiveSysxByMacro(int slot);
  bool Rename(int slot);
  bool ToggleAutoSend(int slot);
  bool ChoosePort(int slot);
  bool EditBytes(int slot);
  bool Delete(int slot);
  bool Load(int slot);
  bool Save(int slot);

  void SysxBankCommand(BankCommand command, When when);
  std::optional<FillMode> AskFillMode(int slot);
  bool Fill(int slot, FillMode mode, const std::function<bool(HSYSX)>& append);
  int SelectedSlot() const;
  HSYSX BankIn(int slot) const;

  int& macro_row_;
};

// Adds the view's command, sends the auto-send banks for the shell, and keeps what outlasts the
// view.
class SysxLibrarian {
 public:
  explicit SysxLibrarian(Shell& shell);

 private:
  void OpenSysxView();

  Shell& shell_;
  int macro_row_ = 0;
};

}  // namespace lumarok
