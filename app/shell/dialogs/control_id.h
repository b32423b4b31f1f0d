#pragma once

#include <optional>
#include <utility>

#include <QWidget>

namespace lumarok {

// The ids that mean the same in every dialog.
enum CommonControl : int {
  kOkButton = 1,
  kCancelButton = 2,
  kUseFilterCheck = 32530,
  kFromField = 32533,
  kThruField = 32534,
  kHelpButton = 32536,
};

// By its id a field table, a key binding or a test finds a control.
void SetControlId(QWidget* control, int id);
std::optional<int> ControlIdOf(const QWidget* control);
// Does not look into other windows that `parent` owns.
QWidget* FindAnyControl(const QWidget* parent, int id);

template <typename Control>
Control* FindControl(const QWidget* parent, int id) {
  return dynamic_cast<Control*>(FindAnyControl(parent, id));
}

// For a layout to take over: grid->addWidget(NewControl<QCheckBox>(kNotCheck, "Not"), row, 1).
template <typename Control, typename... Arguments>
Control* NewControl(int id, Arguments&&... arguments) {
  auto* control = new Control(std::forward<Arguments>(arguments)...);
  SetControlId(control, id);
  return control;
}

}  // namespace lumarok
