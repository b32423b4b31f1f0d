#pragma once

#include <functional>
#include <memory>

#include <QColor>

#include "app/views/graph/drag_pane.h"
#include "app/views/graph/stroke_buffer.h"

namespace lumarok {

// Both fill `buffer`, show that in `pane`, and hand it to `commit` unless they are cancelled.
struct StrokeSetup {
  QWidget& pane;
  StrokeBuffer buffer;
  QColor color;
  std::function<void(const StrokeBuffer&)> commit;
};

std::unique_ptr<Drag> StartFreehandStroke(StrokeSetup setup);
std::unique_ptr<Drag> StartLineStroke(StrokeSetup setup, QPoint anchor);

}  // namespace lumarok
