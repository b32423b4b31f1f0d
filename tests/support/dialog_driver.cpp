/*
 * Reads and works the widgets of one window by control id. Reading methods look a widget up with
 * Control, while SetField, SelectRow and Click go through Focus first, so a disabled control stops
 * them before they change its value. SetField falls back on SelectRow for lists and fixed combo
 * boxes, and SetChecked on Click, so those changes reach the program by the same path as a direct
 * call.
 */
#include "tests/support/dialog_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/shell/text/conversions.h"

void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace test {

QString Dialog::Text() const {
  QStringList lines;
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    // findChildren also descends into child windows; comparing window() leaves out the labels of a
    // dialog nested in this one.
    if (label->window() == window_->window() && !label->text().isEmpty()) lines << label->text();
  }
  return lines.join('\n');
}

QString Dialog::Field(int id) const {
  const QWidget* control = &Control(id);
  if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
  if (auto* editor = qobject_cast<const QPlainTextEdit*>(control)) return editor->toPlainText();
  if (auto* list = qobject_cast<const QListWidget*>(control)) {
    return list->currentItem() ? list->currentItem()->text() : QString();
  }
  // Labels, line edits and buttons all expose a "text" property; a widget without one gives an
  // empty string.
  return control->property("text").toString();
}

void Dialog::SetField(int id, const QString& text) {
  QWidget* control = &Focus(id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* editor = qobject_cast<QPlainTextEdit*>(control)) {
    editor->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
    combo->setEditText(text);
  } else {
    // A text that is not listed has index -1, which SelectRow rejects with the list of items.
    SelectRow(id, static_cast<int>(Items(id).indexOf(text)));
  }
}

QStringList Dialog::Items(int id) const {
  auto* combo = qobject_cast<QComboBox*>(&Control(id));
  const QAbstractItemModel* model = combo ? combo->model() : Control<QAbstractItemView>(id).model();
  QStringList items;
  for (int row = 0; row < model->rowCount(); ++row) items << model->index(row, 0).data().toString();
  return items;
}

void Dialog::SelectRow(int id, int row) {
  if (row < 0 || row >= Items(id).size()) {
    throw std::runtime_error("no such item among: " + Items(id).join(", ").toStdString());
  }
  if (auto* combo = qobject_cast<QComboBox*>(&Focus(id))) {
    combo->setCurrentIndex(row);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so handlers
    // of that signal would not run without this.
    Q_EMIT combo->activated(row);
  } else {
    auto& list = Control<QAbstractItemView>(id);
    list.setCurrentIndex(list.model()->index(row, 0));
  }
}

bool Dialog::IsChecked(int id) const {
  return Control<QAbstractButton>(id).isChecked();
}

void Dialog::SetChecked(int id, bool checked) {
  // A click toggles, so it is sent only when the state differs; otherwise no clicked signal is
  // emitted either.
  if (IsChecked(id) != checked) Click(id);
}

void Dialog::Click(int id) {
  // click() silently does nothing on a disabled button; Focus throws instead.
  Focus(id);
  Control<QAbstractButton>(id).click();
}

void Dialog::ChooseFile(const std::filesystem::path& file) {
  auto* name = window_->findChild<QLineEdit*>("fileNameEdit");
  if (!name) throw std::runtime_error("not a file dialog: " + Caption().toStdString());
  name->setText(lumarok::FromPath(file));
  // QFileDialog::accept is protected, so the call goes through the public virtual one of QDialog.
  static_cast<QDialog*>(Window())->accept();
}

QWidget& Dialog::Focus(int id) {
  QWidget& control = Control(id);
  if (!control.isEnabled()) throw std::runtime_error("disabled control: " + std::to_string(id));
  if (control.focusPolicy() != Qt::NoFocus) control.setFocus();
  return control;
}

}  // namespace test
