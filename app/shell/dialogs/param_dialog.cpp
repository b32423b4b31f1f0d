/*
 * Runs dialogs whose controls mirror a table of FieldDescriptors. The caller fills the body and
 * sets its handlers, then RunParamDialog installs the keys and tab order once, copies the table
 * into the controls, settles focus and size, and goes modal. OK passes through accept(), which
 * asks on_ok, then reads the controls into a copy of the table and stores that copy only when it
 * is valid as a whole. The table is borrowed, so it must outlive the dialog. Controls are found by
 * id, and a field without a control is skipped.
 */
#include "app/shell/dialogs/param_dialog.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include "app/shell/dialogs/field_keys.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/dialogs/modal.h"
#include "app/shell/dialogs/window_frame.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr int kMargin = 12;
constexpr int kButtonSpacing = 6;

// Applies only when the table has both fields and both hold times; other dialogs may use the two
// ids for values that have no order.
bool IsThruBeforeFrom(std::span<const FieldDescriptor> fields) {
  const FieldDescriptor* from = FindFieldDescriptor(fields, kFromField);
  const FieldDescriptor* thru = FindFieldDescriptor(fields, kThruField);
  return from && thru && IsTimeType(from->type) && IsTimeType(thru->type) &&
         thru->value < from->value;
}

// In the order in which the layouts show them.
void CollectTabStops(const QLayout& layout, std::vector<QWidget*>& stops) {
  for (int i = 0; QLayoutItem* item = layout.itemAt(i); ++i) {
    QWidget* widget = item->widget();
    // A widget that takes the focus is a stop itself and its inside is not searched. Others are
    // searched through their layout, including the scroller from FitOnScreen, which is set to
    // NoFocus for this reason.
    if (widget && widget->focusPolicy() != Qt::NoFocus) {
      stops.push_back(widget);
      continue;
    }
    if (const auto* scroller = dynamic_cast<QScrollArea*>(widget)) widget = scroller->widget();
    if (const QLayout* inner = widget ? widget->layout() : item->layout()) {
      CollectTabStops(*inner, stops);
    }
  }
}

std::vector<QWidget*> TabStops(const QDialog& dialog) {
  std::vector<QWidget*> stops;
  CollectTabStops(*dialog.layout(), stops);
  return stops;
}

// Lists and other scrolling controls can use extra room. FitOnScreen's own scroller is no tab stop
// and does not count, so a second run decides the same way.
bool GainsFromResizing(const QDialog& dialog) {
  return std::ranges::any_of(TabStops(dialog), [](const QWidget* control) {
    return dynamic_cast<const QAbstractScrollArea*>(control) != nullptr;
  });
}

// The focus enters a radio group at its checked button.
QWidget* EntryOf(QWidget* control) {
  const auto* button = dynamic_cast<QAbstractButton*>(control);
  QWidget* checked = button && button->group() ? button->group()->checkedButton() : nullptr;
  return checked && checked->isEnabled() ? checked : control;
}

}  // namespace

ParamDialog::ParamDialog(Shell& shell, const char* name, const QString& caption,
                         std::span<FieldDescriptor> fields, QWidget* owner)
    : shell_(shell), fields_(fields), body_(new QWidget(this)), buttons_(new QHBoxLayout) {
  SetUpDialog(*this, name, caption, owner);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  layout->setSpacing(kMargin);
  layout->addWidget(body_, 1);
  layout->addLayout(buttons_);

  auto* ok = NewControl<QPushButton>(kOkButton, "OK");
  auto* cancel = NewControl<QPushButton>(kCancelButton, "Cancel");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  buttons_->setSpacing(kButtonSpacing);
  // The stretch keeps OK, Cancel and Help at the right. AddButton inserts before it, so extra
  // buttons line up at the left in the order of the calls.
  buttons_->addStretch();
  buttons_->addWidget(ok);
  buttons_->addWidget(cancel);
  buttons_->addWidget(NewHelpButton(*this, "Help", kHelpButton));
  ok->setDefault(true);
}

// The controls go first: their handlers use the table and the members.
ParamDialog::~ParamDialog() {
  // Widgets can emit change signals while they are torn down. Silenced first, they cannot call a
  // handler that looks for controls already gone.
  for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
  delete body_;
}

Form ParamDialog::Body() {
  return Form(body_);
}

QPushButton* ParamDialog::AddButton(const QString& label, int id, std::function<void()> on_click) {
  auto* button = NewControl<QPushButton>(id, label);
  connect(button, &QPushButton::clicked, this, std::move(on_click));
  buttons_->insertWidget(extra_buttons_++, button);
  return button;
}

// The control must exist before this call, since it is looked up now. An editable combo box is
// watched through its line edit, which covers both typing and choosing; one without an edit falls
// through to the next branch.
void ParamDialog::OnChange(int id, std::function<void()> handler) {
  if (auto* edit = EditOf(id)) {
    connect(edit, &QLineEdit::textChanged, this, handler);
  } else if (auto* combo = Control<QComboBox>(id)) {
    connect(combo, &QComboBox::currentIndexChanged, this, handler);
  } else if (auto* list = Control<QListWidget>(id)) {
    connect(list, &QListWidget::itemSelectionChanged, this, handler);
  } else if (auto* button = Control<QAbstractButton>(id); button && button->group()) {
    // Changing a radio group toggles two buttons, one off and one on. Only the one switched on is
    // reported, so the handler runs once.
    connect(button->group(), &QButtonGroup::idToggled, this, [handler](int, bool checked) {
      if (checked) handler();
    });
  } else if (button) {
    connect(button, &QAbstractButton::toggled, this, handler);
  }
}

void ParamDialog::AcceptOnDoubleClick(int list_id) {
  connect(Control<QAbstractItemView>(list_id), &QAbstractItemView::doubleClicked, this,
          &QDialog::accept);
}

bool ParamDialog::RunParamDialog() {
  shell_.views.CancelModes();
  // A dialog can run again, but its keys must be installed just once. This waits until the first
  // run because the caller adds the controls after construction.
  if (!std::exchange(has_run_, true)) {
    for (const FieldDescriptor& field : fields_) InstallFieldKeys(field);
    OrderTabStops();
  }
  SetDialogFields();
  // on_start runs after the fields are filled, so it may change what they show, and before the
  // focus is chosen, so its FocusField wins as long as that control is enabled.
  if (on_start) on_start();
  if (!focusWidget() || !focusWidget()->isEnabled()) FocusFirstControl();
  // Must precede FitOnScreen, which reads this constraint to decide between preferred and minimum
  // sizes.
  if (!GainsFromResizing(*this)) layout()->setSizeConstraint(QLayout::SetFixedSize);
  FitOnScreen();
  return RunModal(*this) == Accepted;
}

void ParamDialog::accept() {
  // on_ok sees the table still unchanged; it can use ReadDialogField to look at the new values.
  if (on_ok && !on_ok()) return;
  if (ReadDialogFields()) QDialog::accept();
}

// A dialog larger than the screen lets its body scroll, so that its buttons stay within reach.
void ParamDialog::FitOnScreen() {
  QLayout& column = *layout();
  // The body already sits in a scroller from an earlier run.
  if (body_->parentWidget() != this) return;
  column.activate();
  const bool fixed = column.sizeConstraint() == QLayout::SetFixedSize;
  const QSize need = fixed ? column.totalSizeHint() : column.totalMinimumSize();
  const QSize room = RoomOnScreen(*this);
  if (need.width() <= room.width() && need.height() <= room.height()) return;

  const QSize body = fixed ? body_->sizeHint() : body_->minimumSizeHint();
  // What the margins and buttons take is subtracted from the screen. With a need of 900 pixels in
  // height, a body of 800 and room for 700, the body may have 600.
  const QSize limit = room - (need - body);
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  QSize view = body;
  // A bar for one direction takes space from the other. A body of 400 by 800 under a limit of 1000
  // by 600, with a bar of 16, gets a view of 416 by 600.
  if (view.height() > limit.height()) view.rwidth() += bar;
  if (view.width() > limit.width()) view.rheight() += bar;
  view = view.boundedTo(limit);

  auto* scroller = new QScrollArea;
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setFocusPolicy(Qt::NoFocus);
  scroller->setWidgetResizable(true);
  // replaceWidget hands back the old layout item, which the caller has to delete. The body itself
  // survives and moves into the scroller next.
  delete column.replaceWidget(body_, scroller);
  scroller->setWidget(body_);
  if (fixed) {
    scroller->setFixedSize(view);
  } else {
    scroller->setMinimumSize(view);
  }
  // Tab scrolls to the field it reaches; so do its letter and the dialog's own code.
  connect(qApp, &QApplication::focusChanged, scroller, [scroller](QWidget*, QWidget* now) {
    if (now && scroller->widget()->isAncestorOf(now)) scroller->ensureWidgetVisible(now);
  });
}

void ParamDialog::InstallFieldKeys(const FieldDescriptor& field) {
  if (IsDialogEditType(field.type)) {
    if (auto* edit = Control<QLineEdit>(field.control)) InstallEditKeys(shell_, *edit, field);
  } else if (field.type == TY_CHECK) {
    if (auto* check = Control<QAbstractButton>(field.control)) InstallCheckKeys(*check);
  } else if (field.type == TY_RADIO) {
    // For a radio group, min and max are the ids of its first and last button, and the value is
    // the offset: with min 40 and value 2, button 42 is checked.
    for (int id = field.min; id <= field.max; ++id) {
      if (auto* radio = Control<QAbstractButton>(id)) InstallRadioKeys(*radio, *this);
    }
  } else if (field.type != TY_NONE) {
    UnexpectedSituation("Unknown TY_xxx value", "gendlg");
  }
}

void ParamDialog::SetDialogFields() {
  for (const FieldDescriptor& field : fields_) SetDialogField(field);
}

void ParamDialog::SetDialogField(const FieldDescriptor& field) {
  if (IsDialogEditType(field.type)) {
    if (QLineEdit* edit = EditOf(field.control)) edit->setText(FormatTypedValue(shell_, field));
  } else if (field.type == TY_CHECK) {
    if (auto* check = Control<QAbstractButton>(field.control)) check->setChecked(field.value);
  } else if (field.type == TY_RADIO) {
    if (auto* radio = Control<QAbstractButton>(field.min + field.value)) radio->setChecked(true);
  }
}

// False only for text that does not parse. A missing control, or a group with nothing checked,
// leaves the value as it was and counts as valid.
bool ParamDialog::ReadInto(FieldDescriptor& field) const {
  if (IsDialogEditType(field.type)) {
    if (QLineEdit* edit = EditOf(field.control))
      return ParseTypedValue(shell_, edit->text(), field);
  } else if (field.type == TY_CHECK) {
    if (auto* check = Control<QAbstractButton>(field.control)) field.value = check->isChecked();
  } else if (field.type == TY_RADIO) {
    for (int id = field.min; id <= field.max; ++id) {
      const auto* radio = Control<QAbstractButton>(id);
      if (radio && radio->isChecked()) field.value = id - field.min;
    }
  }
  return true;
}

std::optional<int64_t> ParamDialog::ReadDialogField(int id) const {
  const FieldDescriptor* found = FindFieldDescriptor(fields_, id);
  if (!found) return std::nullopt;
  // Reads into a copy, so asking for a value never changes the table.
  FieldDescriptor field = *found;
  return ReadInto(field) ? std::optional(field.value) : std::nullopt;
}

bool ParamDialog::ReadDialogFields() {
  // All fields are read into a copy first. If the third one is invalid, the first two have not
  // reached the caller's table either.
  std::vector<FieldDescriptor> read(fields_.begin(), fields_.end());
  for (FieldDescriptor& field : read) {
    if (ReadInto(field)) continue;
    ShowValueError(field);
    FocusField(field.control);
    return false;
  }
  if (IsThruBeforeFrom(read)) {
    ErrorBox("From must be less than Thru.\nPlease try again.");
    FocusField(kFromField);
    return false;
  }
  std::ranges::move(read, fields_.begin());
  return true;
}

void ParamDialog::FocusField(int id) {
  if (QWidget* control = Control(id)) control->setFocus();
  if (QLineEdit* edit = EditOf(id)) edit->selectAll();
}

QLineEdit* ParamDialog::EditOf(int id) const {
  const auto* combo = Control<QComboBox>(id);
  return combo ? combo->lineEdit() : Control<QLineEdit>(id);
}

void ParamDialog::OrderTabStops() {
  const std::vector<QWidget*> stops = TabStops(*this);
  // Qt's default order is that of creation, which would put OK and Cancel before the body, as the
  // constructor makes them first.
  for (size_t i = 1; i < stops.size(); ++i) setTabOrder(stops[i - 1], stops[i]);
}

void ParamDialog::FocusFirstControl() {
  for (QWidget* stop : TabStops(*this)) {
    // The dialog is not shown yet, so isVisible() would be false for every control; isVisibleTo
    // tells whether it will appear along with the dialog.
    if (!stop->isEnabled() || !stop->isVisibleTo(this)) continue;
    EntryOf(stop)->setFocus(Qt::TabFocusReason);
    return;
  }
}

const FieldDescriptor* FindFieldDescriptor(std::span<const FieldDescriptor> fields, int id) {
  const auto found = std::ranges::find_if(fields, [id](const FieldDescriptor& field) {
    // A radio group matches on any of its buttons' ids, other types on their one control.
    return field.type == TY_RADIO ? id >= field.min && id <= field.max : id == field.control;
  });
  return found == fields.end() ? nullptr : &*found;
}

void ShowValueError(const FieldDescriptor& field) {
  QString problem = field.type == TY_PITCH ? "Not a valid pitch." : "Invalid value.";
  if (field.type == TY_INT || field.type == TY_UNSIGNED) {
    problem = QString("Number must be %1..%2.").arg(field.min).arg(field.max);
  }
  ErrorBox(problem + "\nPlease try again.");
}

}  // namespace lumarok
