#pragma once

#include <functional>

#include <QScrollBar>

#include "app/views/graph/axes.h"

namespace lumarok {

// A scroll bar that only reports what the user asks for. Its owner decides how far that goes, and
// then sets the bar.
class AxisScrollBar : public QScrollBar {
 public:
  AxisScrollBar(Qt::Orientation orientation, QWidget* parent,
                std::function<void(ScrollCode code, int thumb)> on_scroll);
};

}  // namespace lumarok
