/*
 * Scales start times, durations or both by a percentage, with From as the fixed point. Ask shows
 * the fields and Run passes them to ScaleLengths, which edits the events and then, if starts were
 * moved, the selection too.
 */
#include "app/edit/transforms/transforms.h"

namespace lumarok {
namespace {

void ScaleLengths(Editor& editor, const EditRange& range, int percent, bool start_times,
                  bool durations) {
  // Nothing would change, so no undo step is spent on it.
  if (percent == kHundredPercent || (!start_times && !durations)) return;
  // Only the distance from From is scaled: with From at 960 and 150 percent, an event at 1440 goes
  // to 1680.
  const auto scaled = [&](int64_t time) {
    return range.from + LongMulDiv(time - range.from, percent, kHundredPercent);
  };
  // From and Thru need saving only when the selection is going to move with the starts.
  const UndoFlags flags =
      start_times ? UndoFlags::SelectedTracks | UndoFlags::FromAndThru : UndoFlags::SelectedTracks;

  const TransformResult result = editor.Transform(range, flags, [&](EventRecord& event) {
    if (start_times) event.SetTime(scaled(event.Time()));
    if (durations && event.IsNote()) {
      // Durations are rounded where starts are truncated: 5 ticks at 50 percent become 3, not 2.
      event.SetDuration(RoundedMulDiv(event.duration, percent, kHundredPercent));
    }
  });
  // A declined edit moved no events, so the selection must stay as well.
  if (start_times && result != TransformResult::Declined) {
    editor.MoveSelection(range, range.from, scaled(range.thru));
  }
}

bool Ask(Editor& editor, Fields& fields) {
  ParamDialog dialog(editor.shell, "LENGTH", "Length", fields.table);
  AddFilteredRangeControls(dialog.Body());
  dialog.Body().Edit("&Percent:", kPercentControl);
  Form change = dialog.Body().Group("Change");
  change.Check("&Starting Times", kStartTimesCheck);
  change.Check("&Durations", kDurationsCheck);
  return dialog.RunParamDialog();
}

CommandResult Run(Editor& editor, const Fields& fields) {
  ScaleLengths(editor, fields.Range(), fields[kPercentControl], fields[kStartTimesCheck] != 0,
               fields[kDurationsCheck] != 0);
  return {};
}

}  // namespace

FieldCommand EditLength() {
  return {CommandId::EditLength, "EditLength",
          FilteredRangeFields({{kPercentControl, TY_INT, kHundredPercent, 1, INT16_MAX},
                               {kStartTimesCheck, TY_CHECK, true},
                               {kDurationsCheck, TY_CHECK}}),
          Ask, Run};
}

}  // namespace lumarok
