#pragma once

#include "app/edit/filter/event_filter.h"

namespace lumarok {

class Editor;

enum FilterDialogControl : int { kEverythingButton = 5776, kNothingButton };

// The Include box of a kind, by its place in kFilterKinds.
int FilterIncludeControl(size_t kind);
// A property's Max field follows its Min field. Its Not box, if it has one, comes before.
int FilterMinControl(int property);

// True for OK; the set has then been recorded. Everything and Nothing change it at once.
bool RunFilterDialog(Editor& editor, FilterSetId id);

}  // namespace lumarok
