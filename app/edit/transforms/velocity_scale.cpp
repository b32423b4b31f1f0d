/*
 * Lays a straight ramp of values from Begin at From to End at Thru over the notes of a range. Each
 * note's velocity is either replaced by the ramp's value at its start or, with percentages, scaled
 * by it.
 */
#include "app/edit/transforms/transforms.h"

namespace lumarok {
namespace {

// A range of one tick has the value half-way.
int64_t RampAt(const EditRange& range, uint32_t time, int begin, int end) {
  // This also keeps the division below from having a divisor of 0.
  if (range.from == range.thru) return begin + (end - begin) / 2;
  // From 20 to 100, a note a quarter of the way in gets 40. End may be less than Begin, and the
  // ramp then falls.
  return begin + LongMulDiv(end - begin, time - range.from, range.thru - range.from);
}

void ScaleVelocities(Editor& editor, const EditRange& range, int begin, int end, bool percentages) {
  editor.Transform(range, UndoFlags::SelectedTracks, &EventRecord::IsNote, [&](EventRecord& note) {
    const int64_t ramp = RampAt(range, note.Time(), begin, end);
    // As a percentage, a ramp value of 50 turns a velocity of 80 into 40; otherwise the velocity
    // becomes 50.
    SetProperty(note, kNoteVelocity,
                percentages ? LongMulDiv(note.data2, ramp, kHundredPercent) : ramp);
  });
}

bool Ask(Editor& editor, Fields& fields) {
  ParamDialog dialog(editor.shell, "VELOCITYSCALE", "Velocity Scale", fields.table);
  AddFilteredRangeControls(dialog.Body());
  dialog.Body().Edit("&Begin:", kBeginField);
  dialog.Body().Edit("&End:", kEndField);
  dialog.Body().Check("&Percentages", kPercentControl);
  return dialog.RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  ScaleVelocities(editor, fields.Range(), fields[kBeginField], fields[kEndField],
                  fields[kPercentControl] != 0);
  return {};
}

}  // namespace

FieldCommand EditVelocityScale() {
  return {CommandId::EditVelocityScale, "EditVelocityScale",
          FilteredRangeFields({{kBeginField, TY_INT, kHundredPercent, 0, INT16_MAX},
                               {kEndField, TY_INT, kHundredPercent, 0, INT16_MAX},
                               {kPercentControl, TY_CHECK}}),
          Ask, Run};
}

}  // namespace lumarok
