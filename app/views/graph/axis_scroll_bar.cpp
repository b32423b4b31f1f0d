/*
 * Translates the actions of a Qt scroll bar into scroll codes and hands them, with the slider's
 * position, to the owner's callback.
 */
#include "app/views/graph/axis_scroll_bar.h"

namespace lumarok {
namespace {

ScrollCode CodeOf(int action) {
  switch (action) {
    case QScrollBar::SliderSingleStepSub:
      return ScrollCode::LineUp;
    case QScrollBar::SliderSingleStepAdd:
      return ScrollCode::LineDown;
    case QScrollBar::SliderPageStepSub:
      return ScrollCode::PageUp;
    case QScrollBar::SliderPageStepAdd:
      return ScrollCode::PageDown;
    case QScrollBar::SliderToMinimum:
      return ScrollCode::Top;
    case QScrollBar::SliderToMaximum:
      return ScrollCode::Bottom;
    // Dragging the slider ends up here.
    default:
      return ScrollCode::Thumb;
  }
}

}  // namespace

AxisScrollBar::AxisScrollBar(Qt::Orientation orientation, QWidget* parent,
                             std::function<void(ScrollCode, int)> on_scroll)
    : QScrollBar(orientation, parent) {
  // Qt emits this once the slider position is adjusted but before the value follows, so the
  // callback learns where the user wants to go.
  connect(this, &QScrollBar::actionTriggered, this,
          [this, on_scroll](int action) { on_scroll(CodeOf(action), sliderPosition()); });
}

}  // namespace lumarok
