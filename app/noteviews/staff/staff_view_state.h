#pragma once

#include <optional>

#include <QPoint>
#include <QSize>

#include "app/noteviews/staff/editing/insert_value.h"
#include "app/noteviews/staff/layout/engraving.h"
#include "app/noteviews/staff/layout/measure_window.h"

namespace lumarok::staff {

// What one Staff view shows and how it edits, shared by its widgets.
struct StaffViewState {
  StaffViewState(Score shown, const StaffMetrics& metrics);

  // Writes the song out again, after anything in the first group below has changed.
  void Rebuild();

  // The point of the layout that lies at the pane's top left corner.
  QPoint Scroll() const;
  // In layout coordinates; nothing when Now is in none of the measures.
  std::optional<int> NowX() const;

  Score score;
  WindowStart start;
  QSize pane_size;

  int first_visible_staff = 0;
  uint32_t now = 0;  // As it was last announced.
  InsertValue insert;
  bool snap = true;

  MeasureWindow window;
  Engraving engraving;
};

}  // namespace lumarok::staff
