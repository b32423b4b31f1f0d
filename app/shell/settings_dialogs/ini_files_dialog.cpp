/*
 * Edits one section of either settings file through a list of key=value rows and two text fields.
 * Selecting a row fills the fields, and leaving the option field selects the row of the typed key.
 * Set and Delete write straight to the file and then refill the list from it, so the rows show
 * what was stored.
 */
#include "app/shell/settings_dialogs/ini_files_dialog.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/settings/settings.h"

namespace lumarok {
namespace {

struct EditedSection {
  std::string_view file;
  std::string_view name;
};
// The radio group's value indexes this table, so its order must be that of the buttons.
constexpr EditedSection kSections[] = {{"LUMAROK.INI", kMainSection}, {"QEZSEQ.INI", "Options"}};

class IniFilesDialog : public ParamDialog {
 public:
  IniFilesDialog(Shell& shell, FieldDescriptor& file_choice)
      : ParamDialog(shell, "INIFILES", "Initialization File Settings", {&file_choice, 1}) {
    Body().Group("File").Radios(kProgramIniRadio, {"&LUMAROK.INI", "&QEZSEQ.INI"}, 2);
    list_ = Body().List("&Current Settings", kOptionList);
    option_ = Body().Edit("&Option:", kOptionField);
    value_ = Body().Edit("&Value:", kOptionValueField);
    Body().Text("(You must restart Quorvane for all changes to take effect)");
    AddButton("&Set", kSetOptionButton, [this] { Set(); });
    AddButton("&Delete", kDeleteOptionButton, [this] { Delete(); });
    Control<QPushButton>(kOkButton)->setText("Close");
    Control(kCancelButton)->hide();  // Every change is written at once.

    option_->installEventFilter(this);
    OnChange(kOptionList, [this] { ShowSelectedRow(); });
    OnChange(kProgramIniRadio, [this] {
      FillList();
      list_->setCurrentRow(0);
    });
  }

 protected:
  // The filter is installed on the option field alone, so the object needs no check. Answering
  // false lets the field handle the event as well.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) SelectOption(option_->text());
    return false;
  }

 private:
  const EditedSection& Section() const { return kSections[*ReadDialogField(kProgramIniRadio)]; }
  ProfileFile File() const { return ProfileFile(Section().file); }
  std::string Key() const { return option_->text().trimmed().toStdString(); }

  void FillList() {
    list_->clear();
    for (const auto& [key, value] : File().File().ReadSection(Section().name)) {
      list_->addItem(QString::fromStdString(key + '=' + value));
    }
    ShowSelectedRow();
  }

  void ShowSelectedRow() {
    // With nothing selected, value(0) gives null and both fields are blanked.
    const QListWidgetItem* selected = list_->selectedItems().value(0);
    const QString row = selected ? selected->text() : QString();
    option_->setText(row.section('=', 0, 0));
    // Only the first equals sign separates, so "Path=a=b" shows the option Path and the value a=b.
    value_->setText(row.section('=', 1));
  }

  void SelectOption(const QString& key) {
    // The added equals sign demands the whole key: "Auto" does not find "AutoSave=1". Case is
    // ignored.
    const auto rows = list_->findItems(key.trimmed() + '=', Qt::MatchStartsWith);
    // A key with no row leaves the fields as typed, which is how a new option is entered.
    if (rows.isEmpty()) return;
    list_->setCurrentItem(rows.first(), QItemSelectionModel::ClearAndSelect);
    // Called directly, because selecting the row that is already current sends no change signal.
    ShowSelectedRow();
  }

  void Set() {
    // Copied first, because FillList blanks the option field. The copy then finds the row again.
    const std::string key = Key();
    if (key.empty()) return MessageBeep();
    // On failure the error box has been shown, and what was typed stays for another try.
    if (!File().WriteIniString(Section().name, key, value_->text().toStdString())) return;
    FillList();
    SelectOption(QString::fromStdString(key));
    list_->setFocus();
  }

  void Delete() {
    if (list_->selectedItems().isEmpty()) return MessageBeep();
    const int row = list_->currentRow();
    if (!File().DeleteKey(Section().name, Key())) return;
    FillList();
    // Moves to the row above: deleting row 2 selects row 1, and deleting row 0 gives -1, no row at
    // all.
    list_->setCurrentRow(row - 1);
  }

  QListWidget* list_;
  QLineEdit* option_;
  QLineEdit* value_;
};

void SettingsIniFiles(Shell& shell) {
  FieldDescriptor file_choice{kProgramIniRadio, TY_RADIO, 0, kProgramIniRadio, kEngineIniRadio};
  // The result is not needed, since each change has already been written.
  IniFilesDialog(shell, file_choice).RunParamDialog();
}

}  // namespace

void AddIniFilesCommand(Shell& shell) {
  shell.commands.Add(
      {CommandId::SettingsIniFiles, When::Stopped, [&] { SettingsIniFiles(shell); }});
}

}  // namespace lumarok
