#pragma once

#include <vector>

#include "app/views/button_list_view.h"

namespace lumarok {

// Lists the changes of meter and key. Choosing some marks their measures.
class MeterView : public ButtonListView {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewMeter, "METER.1", "Meter View", "MetrView"};
  enum Control : int { kAddButton = 1, kDeleteButton, kConfirmCheck, kChangeButton };

  explicit MeterView(Shell& shell);

  void OnChange(const ViewNotify& change) override;

 private:
  void OnRowsChosen() override;
  void FillMeterList();
  void SelectMarkedEntries();
  void EnableButtons();
  void PutCaretOn(int index);
  int IndexAt(uint32_t tick) const;
  std::vector<int> SelectedIndexes() const;

  void Add();
  void Delete();
  void Change();
  void FinishEdit(bool meter_changed, bool key_changed, int caret);
};

void OpenMeterView(Shell& shell);
// Adds its command, and lends its dialog to the shell.
void AddMeterView(Shell& shell);

}  // namespace lumarok
