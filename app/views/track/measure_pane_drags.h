#pragma once

#include <memory>
#include <optional>

#include "app/views/track/measure_pane.h"

// Each of these scrolls the pane for as long as the pointer is held outside it, and ends with Esc.
namespace lumarok {

// Marks the measures from `anchor` to the pointer.
std::shared_ptr<PaneDrag> NewMeasureSelectionDrag(Shell& shell, MeasurePane& pane, int anchor);
// Moves the marked block, or with Ctrl a copy of it.
std::shared_ptr<PaneDrag> NewBlockDrag(Editor& editor, MeasurePane& pane, DropOptions& options,
                                       const QMouseEvent& press);
// Moves the marker of that index, or `adds` a new one that is like it.
std::shared_ptr<PaneDrag> NewMarkerDrag(Shell& shell, MeasurePane& pane, int measure,
                                        std::optional<uint32_t> index, bool adds);

}  // namespace lumarok
