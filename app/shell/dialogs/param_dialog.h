#pragma once

#include <functional>
#include <optional>
#include <span>

#include <QDialog>

#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/form.h"
#include "app/shell/dialogs/typed_value.h"
#include "app/shell/help/help_context.h"
#include "app/shell/shell.h"

class QBoxLayout;

namespace lumarok {

// A dialog whose controls are bound to a table of fields. It brings OK, Cancel and Help, gives each
// typed field its keys and its spinner, and changes the table only when every field is valid.
//
//   ParamDialog dialog(shell, "TRANSPOSE", "Transpose", fields);
//   dialog.Body().Edit("&Amount:", kAmountField);
//   dialog.Body().Check("&Diatonic Math", kDiatonicCheck);
//   if (dialog.RunParamDialog()) ...
class ParamDialog : public QDialog {
 public:
  // `name` becomes the object name. Without an owner it belongs to the active window.
  ParamDialog(Shell& shell, const char* name, const QString& caption,
              std::span<FieldDescriptor> fields = {}, QWidget* owner = nullptr);
  ~ParamDialog() override;

  Form Body();
  // Another button beside OK, Cancel and Help.
  QPushButton* AddButton(const QString& label, int id, std::function<void()> on_click);

  template <typename Widget = QWidget>
  Widget* Control(int id) const {
    return FindControl<Widget>(this, id);
  }

  // Called once the controls show the table's values, before the dialog appears.
  std::function<void()> on_start;
  // Called on OK before the fields are read; false keeps the dialog open.
  std::function<bool()> on_ok;
  // Calls `handler` whenever that edit, check box, radio group, combo box or list changes.
  void OnChange(int id, std::function<void()> handler);

  // Lets a double click in that list press OK.
  void AcceptOnDoubleClick(int list_id);

  // True for OK.
  bool RunParamDialog();

  // Shows the table's values again.
  void SetDialogFields();
  // What a field's control says now; nothing when that is not valid.
  std::optional<int64_t> ReadDialogField(int id) const;
  // Focuses the control and selects its text. From on_start, it chooses the first focus.
  void FocusField(int id);

  // What OK does. To end the dialog without reading its fields, call done(Accepted).
  void accept() override;

 protected:
  Shell& shell_;

 private:
  void InstallFieldKeys(const FieldDescriptor& field);
  void SetDialogField(const FieldDescriptor& field);
  bool ReadInto(FieldDescriptor& field) const;
  bool ReadDialogFields();
  QLineEdit* EditOf(int id) const;
  void OrderTabStops();
  void FocusFirstControl();
  void FitOnScreen();

  std::span<FieldDescriptor> fields_;
  QWidget* body_;
  QBoxLayout* buttons_;
  int extra_buttons_ = 0;
  bool has_run_ = false;
};

// The descriptor of that control, or of the radio group that it is in; null when there is none.
const FieldDescriptor* FindFieldDescriptor(std::span<const FieldDescriptor> fields, int id);

void ShowValueError(const FieldDescriptor& field);

}  // namespace lumarok
