#pragma once

#include <vector>

#include <QString>
#include <QStringList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace lumarok {

// Lays out a dialog's controls from top to bottom, which is also their tab order. It is a cheap
// handle on one area of the dialog. An empty label gives the control the whole width, and a
// label is greyed along with its control.
class Form {
 public:
  explicit Form(QWidget* area);

  QWidget* Area() const { return area_; }

  QLineEdit* Edit(const QString& label, int id);
  QCheckBox* Check(const QString& label, int id);
  // With ids counted up from `first_id`, filling `columns` columns from the top.
  QButtonGroup* Radios(int first_id, const QStringList& labels, int columns = 1);
  QComboBox* Combo(const QString& label, int id, const QStringList& items = {});
  // Its label stands above it, and it takes the room that is left.
  QListWidget* List(const QString& label, int id, const QStringList& items = {});
  QPushButton* Button(const QString& label, int id);
  QLabel* Text(const QString& text, int id = 0);
  // Any other control, beside its label.
  void Add(const QString& label, int id, QWidget* control);

  Form Group(const QString& title);
  std::vector<Form> Columns(int count);
  // For a table of controls, which the caller gives their ids.
  QGridLayout* Grid();

 private:
  QFormLayout& Rows() const;

  QWidget* area_;
};

}  // namespace lumarok
