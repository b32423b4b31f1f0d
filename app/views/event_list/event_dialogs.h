#pragma once

#include <optional>

#include "app/views/event_list/event_cells.h"

class QWidget;

namespace lumarok {

enum EventDialogControl : int {
  kPatchChangeList = 703,
  kPatchChangeNamesButton = 711,
  kFirstKindRadio = 737,  // One follows for each ListedKind but Unknown.
  kCopyWaveRadio = 750,
  kPasteWaveRadio,
  kSaveWaveRadio,
  kLoadWaveRadio,
  kPatchChangePortText = 4116,
  kPatchChangeChannelText,
};

std::optional<ListedKind> ChooseEventKind(Shell& shell, QWidget* owner, ListedKind kind);
std::optional<int> ChoosePatchChange(Shell& shell, QWidget* owner, PortAndChannel destination,
                                     int patch);
// True when it has given the event new data.
bool EditWaveEvent(Shell& shell, QWidget* owner, EventRecord& event);

}  // namespace lumarok
