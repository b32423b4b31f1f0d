/*
 * Shows the engine's device settings as Qt widgets and leaves the rules to DLGPROC. A user's
 * action goes to Tell, which copies the widgets into the shared record, passes the record and the
 * control to DLGPROC, and then closes the dialog or shows the record again. What DLGPROC writes
 * into the record therefore replaces what the widgets held. quiet_ stops the signals that such a
 * refresh sets off from starting a second round.
 */
#include "app/shell/engine/device_dialog.h"

#include <span>

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/form.h"
#include "app/shell/dialogs/modal.h"

namespace lumarok {
namespace {

using enum DeviceControl;

constexpr int kListCharacters = 28;

constexpr int Id(DeviceControl control) {
  return static_cast<int>(control);
}

// The items are reused, so that the list keeps its scroll position and its current row.
void ShowList(QListWidget& list, std::span<const DeviceListItem> devices) {
  for (int row = 0; const DeviceListItem& device : devices) {
    if (row == list.count()) list.addItem(QString());
    QListWidgetItem* item = list.item(row++);
    item->setText(device.name);
    item->setSelected(device.selected);
  }
}

void ReadList(const QListWidget& list, std::span<DeviceListItem> devices) {
  for (int row = 0; DeviceListItem & device : devices) {
    device.selected = list.item(row++)->isSelected();
  }
}

void ReadEdit(const QLineEdit& edit, std::span<char> text) {
  // The span covers the record's whole array, so qstrncpy cuts a longer text to fit and still ends
  // it with a zero.
  qstrncpy(text.data(), edit.text().toUtf8(), text.size());
}

class DevicesDialog : public QDialog {
 public:
  explicit DevicesDialog(DeviceDialog& record);

  // Neither closes the dialog by itself, because DLGPROC may keep it open. Escape and the window's
  // close button arrive at reject too, and so count as Cancel.
  void accept() override { Tell(Ok); }
  void reject() override { Tell(Cancel); }

 private:
  void AddPorts(Form form);
  void AddPrecision(Form form);
  QListWidget* AddList(Form form, const QString& label, DeviceControl control);
  QDialogButtonBox* MakeButtons();
  void ShowRecord();
  void ReadRecord();
  void Tell(DeviceControl control);

  DeviceDialog& record_;
  QListWidget* inputs_;
  QListWidget* outputs_;
  QLineEdit* sync_port_;
  QButtonGroup* precision_;
  QLineEdit* period_;
  QLineEdit* resolution_;
  bool quiet_ = false;  // What changes now is not the user's doing.
};

DevicesDialog::DevicesDialog(DeviceDialog& record) : record_(record) {
  SetUpDialog(*this, "CONFIGMIDI", "MIDI Devices", nullptr);
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body);
  Form form(body);
  AddPorts(form.Group("Ports"));
  AddPrecision(form.Group("Timing Precision"));
  layout->addWidget(MakeButtons());

  // Selecting rows in ShowRecord emits itemSelectionChanged, which would call Tell and run DLGPROC
  // before the dialog is ready. The rollback sets quiet_ back to false when the constructor ends.
  const QScopedValueRollback quiet(quiet_, true);
  ShowRecord();
}

void DevicesDialog::AddPorts(Form form) {
  std::vector<Form> columns = form.Columns(2);
  inputs_ = AddList(columns[0], "&Input:", Inputs);
  outputs_ = AddList(columns[1], "&Output:", Outputs);
  columns = form.Columns(2);
  sync_port_ = columns[0].Edit("Sync Output &Port:", Id(SyncPort));
  connect(sync_port_, &QLineEdit::editingFinished, this, [this] { Tell(SyncPort); });
  connect(columns[1].Button("Move Selected Devices to &Top", Id(MoveToTop)), &QPushButton::clicked,
          this, [this] { Tell(MoveToTop); });
}

QListWidget* DevicesDialog::AddList(Form form, const QString& label, DeviceControl control) {
  QListWidget* list = form.List(label, Id(control));
  list->setSelectionMode(QAbstractItemView::MultiSelection);
  list->setMinimumWidth(kListCharacters * fontMetrics().averageCharWidth());
  connect(list, &QListWidget::itemSelectionChanged, this, [this, control] { Tell(control); });
  return list;
}

void DevicesDialog::AddPrecision(Form form) {
  std::vector<Form> columns = form.Columns(2);
  precision_ = columns[0].Radios(Id(Low), {"&Low (80286 or 16 MHz 80386)", "&Medium (80386)",
                                           "&High (i486 or Pentium)", "&Custom:"});
  connect(precision_, &QButtonGroup::buttonClicked, this,
          [this](QAbstractButton* radio) { Tell(DeviceControl(*ControlIdOf(radio))); });
  // These two fields are not connected to Tell. Their text reaches DLGPROC with the next action
  // elsewhere in the dialog, at the latest with OK.
  period_ = columns[1].Edit("&Period:", Id(Period));
  resolution_ = columns[1].Edit("&Resolution:", Id(Resolution));
  columns[1].Text("Both in milliseconds.");
}

QDialogButtonBox* DevicesDialog::MakeButtons() {
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
  SetControlId(ok, kOkButton);
  SetControlId(buttons->addButton("Cancel", QDialogButtonBox::RejectRole), kCancelButton);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  return buttons;
}

void DevicesDialog::ShowRecord() {
  ShowList(*inputs_, {record_.inputs, record_.input_count});
  ShowList(*outputs_, {record_.outputs, record_.output_count});
  sync_port_->setText(record_.sync_port);
  // The result is used unchecked, so the precision must be the id of one of the radio buttons.
  FindControl<QAbstractButton>(this, Id(record_.precision))->setChecked(true);
  period_->setText(record_.period);
  resolution_->setText(record_.resolution);
  period_->setEnabled(record_.precision == Custom);
  resolution_->setEnabled(record_.precision == Custom);
  // A focus request is taken out of the record as it is met, so that later rounds leave the focus
  // where the user has put it.
  if (const DeviceControl focus = std::exchange(record_.focus, None); focus != None) {
    FindAnyControl(this, Id(focus))->setFocus(Qt::TabFocusReason);
  }
}

// The reverse of ShowRecord, which must have run first: it fills the rows that ReadList indexes
// and checks the radio button that is dereferenced here.
void DevicesDialog::ReadRecord() {
  ReadList(*inputs_, {record_.inputs, record_.input_count});
  ReadList(*outputs_, {record_.outputs, record_.output_count});
  ReadEdit(*sync_port_, record_.sync_port);
  record_.precision = DeviceControl(*ControlIdOf(precision_->checkedButton()));
  ReadEdit(*period_, record_.period);
  ReadEdit(*resolution_, record_.resolution);
}

void DevicesDialog::Tell(DeviceControl control) {
  // Does nothing while a round is under way. After done, quiet_ stays true, so a field that loses
  // the focus as the dialog closes does not call DLGPROC again.
  if (std::exchange(quiet_, true)) return;
  ReadRecord();
  const DialogState state = DLGPROC(&record_, control);
  if (state != DialogState::Open) return done(state == DialogState::Accepted ? Accepted : Rejected);
  ShowRecord();
  quiet_ = false;
}

}  // namespace

// Returns when the dialog has closed. The record is edited in place even on Cancel, because Tell
// reads the widgets before DLGPROC learns which control it was.
void RunDeviceDialog(DeviceDialog& record) {
  DevicesDialog dialog(record);
  RunModal(dialog);
}

}  // namespace lumarok
