#pragma once

#include <functional>
#include <string_view>

#include <QWidget>

#include "app/noteviews/staff/editing/staff_hit.h"
#include "app/shell/shell.h"

class QAbstractButton;
class QBoxLayout;

namespace lumarok::staff {

enum ToolbarControl : int {
  kWholeButton = 1,
  kHalfButton,
  kQuarterButton,
  kEighthButton,
  kSixteenthButton,
  kThirtySecondButton,
  kDotButton,
  kTripletButton,
  kDurationText,
  kSnapCheck,
  kLayoutButton,
  kResolutionLabel,
  kResolutionCombo,
  kFillCheck,
  kTrimCheck,
  kPointerStatus,
};

// The insert value and the options of the notation. None of its controls keeps the focus.
class StaffToolbar : public QWidget {
 public:
  StaffToolbar(Shell& shell, StaffViewState& state, QWidget* parent);

  // Works the control that has this key; false when none has.
  bool PressKey(QChar character);
  void ShowInsertValue();
  void ShowPointerStatus(const StaffHit& hit);

  std::function<void()> on_insert_value_changed;
  std::function<void()> on_options_changed;
  std::function<void()> on_layout;

 private:
  void AddValueButtons(QBoxLayout& row);
  void AddResolutionCombo(QBoxLayout& row);
  void AddButton(QBoxLayout& row, QAbstractButton* button, ToolbarControl id);
  void AddText(QBoxLayout& row, ToolbarControl id, const QString& widest);
  void StaffToolbarCommand(int id);
  void TakeCheck(bool& option, int id, std::string_view key);
  void SetResolution(int shift);

  Shell& shell_;
  StaffViewState& state_;
};

}  // namespace lumarok::staff
