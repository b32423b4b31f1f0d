#pragma once

#include <memory>

#include "app/views/track/track_pane.h"

namespace lumarok {

// Toggles `track`, and gives every track that the pointer passes the same state.
std::shared_ptr<PaneDrag> NewTrackSelectionDrag(Shell& shell, TrackPane& pane, int track);
// Steps the cursor's cell once for each pixel up or down.
std::shared_ptr<PaneDrag> NewValueDrag(TrackPane& pane, QPoint start);
std::shared_ptr<PaneDrag> NewColumnResizeDrag(TrackPane& pane, TrackColumns& columns, int position);
std::shared_ptr<PaneDrag> NewColumnMoveDrag(TrackPane& pane, TrackColumns& columns, int position,
                                            int x);

}  // namespace lumarok
