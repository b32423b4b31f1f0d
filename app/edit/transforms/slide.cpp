/*
 * Shifts the events of a range earlier or later by one common offset, given in ticks or measures,
 * and moves the selection along. SlideEvents works the offset out once, at From, so events beyond
 * a change of meter move by the same number of ticks as the rest.
 */
#include <algorithm>

#include "app/edit/transforms/transforms.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

// To the same beat and tick, that many measures away.
int64_t MeasuresInTicks(HSEQ song, uint32_t from, int measures) {
  const Mbt start = ToMbt(song, from);
  // Measures count from 1, so sliding measure 3 back by 5 stops at measure 1.
  const int measure = std::clamp(start.measure + measures, 1, UINT16_MAX);
  return int64_t{SEQMBT2TICK(song, measure, start.beat, start.tick)} - from;
}

void SlideEvents(Editor& editor, const EditRange& range, int amount, bool in_ticks) {
  if (amount == 0) return;
  const HSEQ song = editor.shell.document.CurrentSequence();
  const int64_t wanted = in_ticks ? amount : MeasuresInTicks(song, range.from, amount);
  // From can go no lower than 0: with From at 480, a wanted -960 becomes -480. Limiting the offset
  // and not each event keeps the distances between them.
  const int64_t offset = std::max(wanted, -int64_t{range.from});
  // The limit may have used up the whole move, as when From is already at 0.
  if (offset == 0) return;

  const TransformResult result =
      editor.Transform(range, UndoFlags::SelectedTracks | UndoFlags::FromAndThru,
                       [&](EventRecord& event) { event.SetTime(event.Time() + offset); });
  if (result == TransformResult::Declined) return;
  editor.MoveSelection(range, range.from + offset, range.thru + offset);
}

bool Ask(Editor& editor, Fields& fields) {
  ParamDialog dialog(editor.shell, "SLIDE", "Slide", fields.table);
  AddFilteredRangeControls(dialog.Body());
  dialog.Body().Edit("&Amount:", kAmountField);
  dialog.Body().Group("Units").Radios(kMeasuresRadio, {"&Measures", "T&icks"}, 2);
  return dialog.RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  SlideEvents(editor, fields.Range(), fields[kAmountField], fields[kMeasuresRadio] != 0);
  return {};
}

}  // namespace

FieldCommand EditSlide() {
  return {CommandId::EditSlide, "EditSlide",
          FilteredRangeFields({{kAmountField, TY_INT, 0, -INT16_MAX, INT16_MAX},
                               {kMeasuresRadio, TY_RADIO, 0, kMeasuresRadio, kTicksRadio}}),
          Ask, Run};
}

}  // namespace lumarok
