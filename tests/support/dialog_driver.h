#pragma once

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "app/shell/dialogs/control_id.h"

void PrintTo(const QString& text, std::ostream* out);

namespace test {

// Works the controls of a dialog, or of any other window, by their ids. Asking for a control that
// is not there, or using one that is disabled, throws and so fails the test.
class Dialog {
 public:
  explicit Dialog(QWidget* window) : window_(window) {}

  QWidget* Window() const { return window_; }
  bool IsOpen() const { return window_ && window_->isVisible(); }
  QString Caption() const { return window_->windowTitle(); }
  // All its labels, one to a line: the text of a message box.
  QString Text() const;

  template <typename Widget = QWidget>
  Widget& Control(int id) const {
    auto* control = lumarok::FindControl<Widget>(window_, id);
    if (!control) throw std::runtime_error("no such control: " + std::to_string(id));
    return *control;
  }

  // The text of an edit, a label or a button, or the current item of a list or a combo box.
  QString Field(int id) const;
  // Focuses an edit and replaces its text, or picks the item with that text.
  void SetField(int id, const QString& text);
  // Of a list or a combo box.
  QStringList Items(int id) const;
  void SelectRow(int id, int row);

  bool IsEnabled(int id) const { return Control(id).isEnabled(); }
  bool IsChecked(int id) const;
  void SetChecked(int id, bool checked = true);
  // A push button, a check box or a radio button.
  void Click(int id);
  void Ok() { Click(lumarok::kOkButton); }
  void Cancel() { Click(lumarok::kCancelButton); }

  // In a file dialog: types the name and presses Open or Save.
  void ChooseFile(const std::filesystem::path& file);

 private:
  QWidget& Focus(int id);

  QPointer<QWidget> window_;
};

}  // namespace test
