#pragma once

#include <memory>

#include "app/views/graph/drag_pane.h"

namespace lumarok {

class GraphView;

// A press with the select tool, which sets From and Thru. With Shift that is done at once, and as
// with Ctrl no drag follows.
std::unique_ptr<Drag> StartSelecting(GraphView& view, QPoint point, Qt::KeyboardModifiers keys);

}  // namespace lumarok
