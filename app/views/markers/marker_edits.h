#pragma once

#include <cstdint>
#include <optional>

#include "app/shell/engine/song_access.h"
#include "app/shell/shell.h"
#include "app/shell/view/view_notify.h"

class QWidget;

namespace lumarok {

// The index of the first marker at or after `tick`; the number of markers when there is none.
uint32_t FirstMarkerFrom(HSEQ sequence, uint32_t tick);
std::optional<uint32_t> FirstMarkerInMeasure(HSEQ sequence, int measure);

// Each of these keeps the markers in order and tells the views.
bool InsertMarker(Shell& shell, const Marker& marker);
void MoveMarker(Shell& shell, uint32_t index, uint32_t tick, bool locked);
void DeleteMarker(Shell& shell, uint32_t index);
void EditMarker(Shell& shell, QWidget* owner, uint32_t index);  // In its dialog.

// Locked markers keep their real time, so a change of tempo can carry them past the others.
class MarkerSorter final : public ChangeListener {
 public:
  explicit MarkerSorter(Shell& shell);
  ~MarkerSorter();

  void OnChange(const ViewNotify& change) override;

 private:
  Shell& shell_;
};

}  // namespace lumarok
