#pragma once

#include "app/edit/filter/event_filter.h"

namespace lumarok {

class Editor;

// Records the script lines that build the set as it is now.
void RecordFilterSet(Editor& editor, FilterSetId id);

}  // namespace lumarok
