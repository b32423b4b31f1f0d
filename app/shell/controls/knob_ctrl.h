#pragma once

#include "app/shell/controls/value_control.h"

namespace lumarok {

// A knob that turns through 270 degrees, from the lower left over the top to the lower right.
class KnobCtrl : public ValueControl {
 public:
  explicit KnobCtrl(QWidget* parent = nullptr) : ValueControl(parent) {}

  // The previous value, or nothing while the user holds the knob.
  std::optional<int> SetKnobValue(int value) { return SetValue(value); }
  void SetKnobRange(int min, int max) { SetRange(min, max); }

  QSize sizeHint() const override;

 protected:
  QRect HoverArea() const override { return rect(); }
  int ValueAtPointer(const QMouseEvent& event, std::optional<int> previous) override;

  void paintEvent(QPaintEvent* event) override;
};

}  // namespace lumarok
