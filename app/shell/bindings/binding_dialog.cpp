/*
 * Runs the dialog that puts functions and programs on computer or MIDI keys and sets the remote
 * control's shift key. RunBindingDialog gives the dialog a reference to the tables in its own copy
 * of the choice; Bind, Unbind and ZapAll write to them at once, and Cancel drops the copy. The
 * radio for the type of keys picks the table, FillKeyList lists it, and selecting a key makes
 * ShowBindingOfKey select its function. List rows double as indexes into the shown table and into
 * functions_, so their order must match.
 */
#include "app/shell/bindings/binding_dialog.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/bindings/function_list.h"
#include "app/shell/controls/prefix_delegate.h"
#include "app/shell/dialogs/key_capture.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/music_text.h"
#include "platform/text.h"

namespace lumarok {
namespace {

constexpr int kFirstMidiKeyShown = 24;
// In average characters.
constexpr int kKeyListWidth = 22;
constexpr int kFunctionListWidth = 48;
constexpr int kFunctionListLines = 12;

// Unlike Binding's ==, this ignores case in the program's name, so a stored name finds its row
// even when only the case differs.
bool IsSameFunction(const Binding& a, const Binding& b) {
  return a.function == b.function && platform::EqualsIgnoringCase(a.program, b.program);
}

class BindingDialog : public ParamDialog {
 public:
  BindingDialog(Shell& shell, std::span<FieldDescriptor> fields, BindingTables& tables)
      : ParamDialog(shell, "Binding", "Key Bindings", fields),
        tables_(tables),
        functions_(ListFunctions(shell.settings.rux_file_dir)) {
    std::vector<Form> top = Body().Columns(2);
    top[0].Group("Type of Keys").Radios(kComputerKeysRadio, {"&Computer", "&MIDI"});
    AddShiftControls(top[1].Group("MIDI Remote Control"));
    std::vector<Form> columns = Body().Columns(3);
    AddKeyList(columns[0]);
    AddButtons(columns[1]);
    AddFunctionLists(columns[2]);
    Body().Check("Sa&ve Changes for Next Session", kSaveBindingsCheck);

    OnChange(kComputerKeysRadio, [this] { FillKeyList(); });
    // The whole program's keys, since F1 would otherwise be taken for help before the list saw it.
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != keys_ && watched != function_list_) return false;
    // MIDI keys are captured only while one of the two lists has the focus. Moving from one list
    // to the other ends the capture and starts a new one.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide) capture_.reset();
    if (event->type() == QEvent::FocusIn && ShowsMidiKeys() && !capture_) {
      capture_.emplace(shell_, [this](int key) { keys_->setCurrentRow(key); });
    }
    if (event->type() != QEvent::KeyPress || watched != keys_ || ShowsMidiKeys()) return false;
    const auto index = ComputerKeyIndex(static_cast<QKeyEvent*>(event)->keyCombination());
    if (index) keys_->setCurrentRow(*index);
    // A key that can be bound is swallowed, so that F1 just selects its row; others, such as the
    // arrows, still reach the list.
    return index.has_value();
  }

 private:
  void AddShiftControls(Form form) {
    form.Check("&Enabled", kRemoteControlCheck);
    auto* key = NewControl<QLineEdit>(kShiftKeyField);
    auto* controller = NewControl<QComboBox>(kShiftControllerCombo);
    // Added in order from 0, so that an item's index is the controller's number, as
    // RunBindingDialog expects.
    for (int number = 0; number <= kMaxDataByte; ++number) {
      controller->addItem(ControllerName(number));
    }
    QGridLayout* grid = form.Grid();
    auto* radios = new QButtonGroup(this);
    const auto add_row = [&](int id, const QString& label, QWidget* input) {
      auto* radio = NewControl<QRadioButton>(id, label);
      radios->addButton(radio, id);
      grid->addWidget(radio, id - kShiftKeyRadio, 0);
      grid->addWidget(input, id - kShiftKeyRadio, 1);
      // Only a change of the radio enables its input, so both inputs start disabled and the
      // connection has to be there before a radio is checked.
      input->setEnabled(false);
      connect(radio, &QRadioButton::toggled, input, &QWidget::setEnabled);
    };
    add_row(kShiftKeyRadio, "Ke&y:", key);
    add_row(kShiftControllerRadio, "Co&ntroller:", controller);
    grid->setColumnStretch(2, 1);
  }

  void AddKeyList(Form form) {
    keys_ = form.List("&Key:", kKeyList);
    // The mark is the first character that ShowKeyMarks puts in the row, "*" or a space.
    const auto mark = [](const QModelIndex& row) { return row.data().toString().left(1); };
    keys_->setItemDelegate(new PrefixDelegate(mark, {shell_.fonts.line_height, 1}, keys_));
    form.Area()->setFixedWidth(kKeyListWidth * fontMetrics().averageCharWidth());
    OnChange(kKeyList, [this] { ShowBindingOfKey(); });
  }

  void AddButtons(Form form) {
    form.Text({});  // Level with the lists.
    QGridLayout* grid = form.Grid();
    const auto add = [&](const QString& label, int id, void (BindingDialog::*action)()) {
      auto* button = NewControl<QPushButton>(id, label);
      grid->addWidget(button, grid->count(), 0);
      connect(button, &QPushButton::clicked, this, [this, action] {
        (this->*action)();
        ShowKeyMarks();
        ShowBindingOfKey();
        // The click may have moved the focus, which ends a capture; once it is back in the list,
        // the next key pressed can select a row.
        keys_->setFocus();
      });
    };
    add("<< &Bind", kBindButton, &BindingDialog::Bind);
    add("&Unbind", kUnbindButton, &BindingDialog::Unbind);
    add("&Zap All..", kZapAllButton, &BindingDialog::ZapAll);
    form.Area()->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  }

  void AddFunctionLists(Form form) {
    function_list_ = form.List("&Function:", kFunctionList);
    function_list_->setMinimumSize(kFunctionListWidth * fontMetrics().averageCharWidth(),
                                   kFunctionListLines * fontMetrics().height());
    for (const FunctionRow& row : functions_) {
      auto* item = new QListWidgetItem(row.text, function_list_);
      // A row without a binding cannot be selected, yet it stays in the list to keep the rows
      // level with functions_.
      if (!row.binding.IsBound()) item->setFlags(Qt::NoItemFlags);
    }
    no_function_ = form.List({}, kNoFunctionList, {"<no function assigned>"});
    no_function_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    no_function_->setFixedHeight(no_function_->sizeHintForRow(0) + 2 * no_function_->frameWidth());
    status_ = form.Text({}, kFunctionStatusText);
    status_->setFont(shell_.fonts.ui);
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);

    // The two lists have one selection between them.
    OnChange(kFunctionList, [this] {
      // Tested because the other list's handler clears this one, which is a change here too;
      // clearing the other list in return would undo the user's selection.
      if (SelectedFunction().IsBound()) no_function_->clearSelection();
      status_->setText(FunctionStatusText(SelectedFunction()));
    });
    OnChange(kNoFunctionList, [this] {
      if (no_function_->item(0)->isSelected()) function_list_->clearSelection();
    });
    AcceptOnDoubleClick(kFunctionList);
  }

  bool ShowsMidiKeys() const { return Control<QRadioButton>(kMidiKeysRadio)->isChecked(); }

  std::span<Binding> ShownTable() const {
    if (ShowsMidiKeys()) return tables_.midi;
    return tables_.computer;
  }

  // Null when no key is selected.
  Binding* SelectedKey() const {
    const QListWidgetItem* item = keys_->selectedItems().value(0);
    return item ? &ShownTable()[keys_->row(item)] : nullptr;
  }

  Binding SelectedFunction() const {
    const QListWidgetItem* item = function_list_->selectedItems().value(0);
    // With nothing selected in this list the answer is an unbound Binding, so Bind then clears the
    // key.
    return item ? functions_[function_list_->row(item)].binding : Binding();
  }

  void FillKeyList() {
    // A capture left running would go on selecting rows by MIDI key in the list of computer keys.
    capture_.reset();
    keys_->clearSelection();
    keys_->clear();
    keys_->addItems(QStringList(ShownTable().size(), QString()));
    ShowKeyMarks();
    keys_->setCurrentRow(ShowsMidiKeys() ? kFirstMidiKeyShown : 0);
    // Keeps one row in view above the current one: MIDI key 24 puts row 23 at the top, while row 0
    // has none above it and goes there itself.
    keys_->scrollToItem(keys_->item(std::max(keys_->currentRow() - 1, 0)),
                        QAbstractItemView::PositionAtTop);
  }

  void ShowKeyMarks() {
    const bool midi = ShowsMidiKeys();
    for (int key = 0; const Binding& binding : ShownTable()) {
      const QString name =
          midi ? NoteName(key, 0, shell_.settings.base_octave) : ComputerKeyName(key);
      // Only the texts change, so the selection survives, but the rows must already be there.
      keys_->item(key++)->setText((binding.IsBound() ? "*\t" : " \t") + name);
    }
  }

  // A program whose file has gone selects nothing.
  void ShowBindingOfKey() {
    const Binding* key = SelectedKey();
    if (!key) return;
    // Comes first, or the last key's function would stay selected when no row matches this one.
    function_list_->clearSelection();
    no_function_->item(0)->setSelected(!key->IsBound());
    const auto row = std::ranges::find_if(functions_, [key](const FunctionRow& function) {
      // Without the first test, an unbound key would match a row that has no binding.
      return function.binding.IsBound() && IsSameFunction(function.binding, *key);
    });
    if (row != functions_.end()) {
      function_list_->setCurrentRow(row - functions_.begin(), QItemSelectionModel::Select);
    }
    status_->setText(FunctionStatusText(SelectedFunction()));
  }

  void Bind() {
    Binding* key = SelectedKey();
    if (!key) return MessageBeep();
    *key = SelectedFunction();
  }

  void Unbind() {
    Binding* key = SelectedKey();
    // Beeps when there is nothing to undo. An unbound key with a function selected passes: the key
    // stays as it is, and the refresh after the click moves the selection back to "<no function
    // assigned>".
    if (!key || (!key->IsBound() && !SelectedFunction().IsBound())) return MessageBeep();
    *key = {};
  }

  void ZapAll() {
    const AskOptions options = {.help = HelpFor(CommandId::SettingsKeyBindings), .owner = this};
    if (AskOkCancel("Clear all key function assignments?", options)) {
      // Clears just the table that is shown; the other type of keys keeps its bindings.
      std::ranges::fill(ShownTable(), Binding());
    }
  }

  BindingTables& tables_;
  const std::vector<FunctionRow> functions_;
  QListWidget* keys_;
  QListWidget* function_list_;
  QListWidget* no_function_;
  QLabel* status_;
  std::optional<KeyCapture> capture_;
};

}  // namespace

std::optional<BindingChoice> RunBindingDialog(Shell& shell, BindingChoice choice) {
  int& shift_key = choice.tables.shift_key;
  // One number holds either kind: from kControllerShiftKey upwards it is a controller, below that
  // a key. The kind not in use opens with a default, key 0 or the sustain controller.
  const bool had_controller = shift_key >= kControllerShiftKey;
  FieldDescriptor fields[] = {
      {kComputerKeysRadio, TY_RADIO, 0, kComputerKeysRadio, kMidiKeysRadio},
      {kRemoteControlCheck, TY_CHECK, choice.remote_control},
      {kShiftKeyRadio, TY_RADIO, had_controller, kShiftKeyRadio, kShiftControllerRadio},
      {kShiftKeyField, TY_PITCH, had_controller ? 0 : shift_key},
      {kSaveBindingsCheck, TY_CHECK, choice.save_changes}};
  BindingDialog dialog(shell, fields, choice.tables);
  // The combo box is not among the fields, so its value is set and read here by hand.
  auto* controller = dialog.Control<QComboBox>(kShiftControllerCombo);
  controller->setCurrentIndex(had_controller ? shift_key - kControllerShiftKey
                                             : kSustainController);
  if (!dialog.RunParamDialog()) return std::nullopt;

  // These names follow the order of the array above; a field added or moved there has to be added
  // or moved here.
  const auto& [type, enabled, by_controller, key, save] = fields;
  shift_key = by_controller.value ? kControllerShiftKey + controller->currentIndex() : key.value;
  choice.remote_control = enabled.value;
  choice.save_changes = save.value;
  return choice;
}

}  // namespace lumarok
