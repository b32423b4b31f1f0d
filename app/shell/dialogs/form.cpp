/*
 * Builds a dialog row by row: each call makes a control, gives it its id and appends it to the
 * QFormLayout of the area. A Form stores no more than the area's pointer and gets the layout back
 * through it, so copies and further Forms on one area append to the same rows. Group() and
 * Columns() put new widgets into a row and return Forms on them, which are filled in the same way.
 * Controls are created without a parent and get one from the layout.
 */
#include "app/shell/dialogs/form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "app/shell/dialogs/control_id.h"

namespace lumarok {
namespace {

constexpr int kRowSpacing = 6;
constexpr int kColumnSpacing = 12;
constexpr int kLongestUnwrappedLine = 64;  // In average characters.
constexpr int kComboRows = 16;
constexpr char kColumnName[] = "column";

// Its mnemonic leads to its control, and it is greyed when that is.
class ControlLabel : public QLabel {
 public:
  ControlLabel(const QString& text, QWidget* control) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setBuddy(control);
    // The first state is copied by hand, since the filter hears of later changes only.
    setEnabled(control->isEnabled());
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Qt sends this event after the change, so isEnabled() is already the new state. It also comes
    // when a parent of the control is disabled. Returning false lets the control have the event
    // too.
    if (event->type() == QEvent::EnabledChange) setEnabled(buddy()->isEnabled());
    return false;
  }
};

}  // namespace

Form::Form(QWidget* area) : area_(area) {
  // A second Form on the same area goes on with the existing layout. That has to be a QFormLayout,
  // or the cast in Rows() throws std::bad_cast.
  if (area->layout()) return;
  auto* rows = new QFormLayout(area);
  rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  rows->setHorizontalSpacing(kColumnSpacing);
  rows->setVerticalSpacing(kRowSpacing);
  // Windows and group boxes keep their margins. A column has no edge of its own, and margins would
  // set its controls in from the rows above and below.
  const bool has_border = area->isWindow() || dynamic_cast<QGroupBox*>(area);
  if (!has_border) rows->setContentsMargins({});
}

QFormLayout& Form::Rows() const {
  return dynamic_cast<QFormLayout&>(*area_->layout());
}

void Form::Add(const QString& label, int id, QWidget* control) {
  SetControlId(control, id);
  if (label.isEmpty()) {
    Rows().addRow(control);
  } else {
    Rows().addRow(new ControlLabel(label, control), control);
  }
}

QLineEdit* Form::Edit(const QString& label, int id) {
  auto* edit = new QLineEdit;
  Add(label, id, edit);
  return edit;
}

QCheckBox* Form::Check(const QString& label, int id) {
  auto* check = new QCheckBox(label);
  Add({}, id, check);
  return check;
}

QButtonGroup* Form::Radios(int first_id, const QStringList& labels, int columns) {
  auto* group = new QButtonGroup(area_);
  QGridLayout* grid = Grid();
  // Rounds up, so 5 labels in 2 columns make 3 rows. Label 3 then goes to row 3 % 3 = 0 of column
  // 3 / 3 = 1. `columns` has to be at least 1.
  const int rows = (labels.size() + columns - 1) / columns;
  for (int i = 0; i < labels.size(); ++i) {
    auto* radio = NewControl<QRadioButton>(first_id + i, labels[i]);
    grid->addWidget(radio, i % rows, i / rows);
    group->addButton(radio, first_id + i);
  }
  // Tab stops at the checked one only.
  QObject::connect(group, &QButtonGroup::idToggled, group, [group] {
    // Until a button is checked no signal comes and all keep their default policy, so a group with
    // nothing checked can still be reached.
    for (QAbstractButton* radio : group->buttons()) {
      radio->setFocusPolicy(radio->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    }
  });
  return group;
}

QComboBox* Form::Combo(const QString& label, int id, const QStringList& items) {
  auto* combo = new QComboBox;
  combo->addItems(items);
  combo->setMaxVisibleItems(kComboRows);
  // In a combo that is made editable, Enter would otherwise add the typed text to the list.
  combo->setInsertPolicy(QComboBox::NoInsert);
  Add(label, id, combo);
  return combo;
}

QListWidget* Form::List(const QString& label, int id, const QStringList& items) {
  auto* list = new QListWidget;
  list->addItems(items);
  // The label takes a row of its own, so Add() gets none and the list spans the whole width.
  if (!label.isEmpty()) Rows().addRow(new ControlLabel(label, list));
  Add({}, id, list);
  return list;
}

QPushButton* Form::Button(const QString& label, int id) {
  auto* button = new QPushButton(label);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  Add({}, id, button);
  return button;
}

QLabel* Form::Text(const QString& text, int id) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  // The hint is taken while wrapping is still off, so it is the width of the longest line. At 7
  // pixels a character, a text wider than 448 pixels wraps.
  label->setWordWrap(label->sizeHint().width() >
                     kLongestUnwrappedLine * label->fontMetrics().averageCharWidth());
  Add({}, id, label);
  return label;
}

Form Form::Group(const QString& title) {
  auto* box = new QGroupBox(title);
  // Groups that stand side by side end on one line.
  if (area_->objectName() == kColumnName) {
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  }
  Rows().addRow(box);
  return Form(box);
}

std::vector<Form> Form::Columns(int count) {
  auto* row = new QHBoxLayout;
  row->setSpacing(kColumnSpacing);
  Rows().addRow(row);
  std::vector<Form> columns;
  for (int i = 0; i < count; ++i) {
    auto* column = new QWidget;
    column->setObjectName(kColumnName);
    row->addWidget(column);
    columns.emplace_back(column);
  }
  return columns;
}

QGridLayout* Form::Grid() {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(kColumnSpacing);
  grid->setVerticalSpacing(kRowSpacing);
  // The grid already belongs to the area when the caller gets it, so widgets added to it become
  // the area's children.
  Rows().addRow(grid);
  return grid;
}

}  // namespace lumarok
