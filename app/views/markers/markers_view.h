#pragma once

#include <optional>

#include "app/views/button_list_view.h"

namespace lumarok {

// Lists the song's markers, and moves Now to the one that is chosen.
class MarkersView : public ButtonListView {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewMarkers, "MV.1", "Markers View", "MarkView"};
  enum Control : int { kAddButton = 1, kDeleteButton, kChangeButton };

  explicit MarkersView(Shell& shell);

  void OnChange(const ViewNotify& change) override;

 private:
  void OnRowsChosen() override;
  void FillList();
  void SelectMarkerAt(uint32_t tick);
  int SelectedIndex() const;
  std::optional<uint32_t> SelectedTime() const;
  void Add();
};

void OpenMarkersView(Shell& shell);
// Adds its command.
void AddMarkersView(Shell& shell);

}  // namespace lumarok
