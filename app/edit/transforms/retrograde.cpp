/*
 * Reverses the order of the events in a range by mirroring each start time between From and Thru.
 * The range itself stays put, so only the tracks are saved for undo.
 */
#include "app/edit/transforms/transforms.h"

namespace lumarok {
namespace {

// Only starts are mirrored; every note keeps its length.
void RetrogradeEvents(Editor& editor, const EditRange& range) {
  editor.Transform(range, UndoFlags::SelectedTracks, [&](EventRecord& event) {
    // With From at 960 and Thru at 2879, an event at 960 goes to 2879 and one at 1000 to 2839.
    event.SetTime(range.from + range.thru - event.Time());
  });
}

bool Ask(Editor& editor, Fields& fields) {
  ParamDialog dialog(editor.shell, "RETROGRADE", "Retrograde", fields.table);
  AddFilteredRangeControls(dialog.Body());
  return dialog.RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  RetrogradeEvents(editor, fields.Range());
  return {};
}

}  // namespace

FieldCommand EditRetrograde() {
  return {CommandId::EditRetrograde, "EditRetrograde", FilteredRangeFields({}), Ask, Run};
}

}  // namespace lumarok
