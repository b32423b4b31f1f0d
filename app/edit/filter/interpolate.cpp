/*
 * Moves the values of matching events from the ranges of the search filter onto those of the
 * replace filter. An interactive call asks for both filters and records itself; any other call
 * takes the two sets in editor.filters as they stand. Both ways end in one Transform from `from`
 * to `thru`, whose predicate picks the channel events that pass the search filter and whose
 * callback rewrites each of them in place.
 */
#include "app/edit/filter/interpolate.h"

#include "app/edit/editor.h"
#include "app/edit/filter/filter_dialog.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

// Multiplies before it divides, so the fraction is cut off only at the end: 25 from 0..100 onto
// 50..100 gives 50 + 25 * 50 / 100 = 62. A source range of one value would divide by zero, so it
// gives the lower end of the target.
int64_t MapValue(int64_t value, const FilterRange& from, const FilterRange& to) {
  if (from.min == from.max) return to.min;
  return to.min + (value - from.min) * (to.max - to.min) / (from.max - from.min);
}

// The top octave is not complete; what it lacks is taken from the one below.
int InSameOctave(int key, int pitch_class) {
  // Key 127 with pitch class 11 gives 127 - 7 + 11 = 131, which is past the top, so it becomes
  // 119.
  const int moved = key - key % kSemitonesPerOctave + pitch_class;
  return moved > kMaxDataByte ? moved - kSemitonesPerOctave : moved;
}

int64_t Replacement(const EventFilterSets& filters, int property, int value) {
  const FilterRange& from = filters.search.ranges[property];
  const FilterRange& to = filters.replace.ranges[property];
  if (!IsKeyProperty(property)) return MapValue(value, from, to);
  if (to.IsPitchClass()) return InSameOctave(value, to.PitchClass());
  // The keys of a note in every octave lie all over the keyboard.
  return MapValue(value, from.IsPitchClass() ? WholeRange(property) : from, to);
}

void InterpolateEvent(const EventFilterSets& filters, EventRecord& event) {
  const auto interpolate = [&](int property) {
    SetProperty(event, property, Replacement(filters, property, GetProperty(event, property)));
  };
  const FilterKind& kind = kFilterKinds[FilterKindIndex(event.Kind())];
  for (int property = kind.first_property; property < kind.end_property; ++property) {
    interpolate(property);
  }
  interpolate(kEventChannel);
}

void InterpolateEvents(Editor& editor) {
  const Document& document = editor.shell.document;
  // The filter lets the other kinds through, but they have no values to map.
  const auto matches = [&](const EventRecord& event) {
    return event.IsChannelEvent() &&
           editor.filters.search.EventPassesFilter(document.CurrentSequence(), event);
  };
  const TransformResult result = editor.Transform(
      {CommandId::EditInterpolate, document.from, document.thru}, UndoFlags::SelectedTracks,
      matches, [&](EventRecord& event) { InterpolateEvent(editor.filters, event); });
  if (result == TransformResult::NothingTaken) ErrorBoxId(StringId::NoMatchingEvent);
}

// Cancelling the second dialog leads back to the first.
bool AskSearchAndReplace(Editor& editor) {
  while (RunFilterDialog(editor, FilterSetId::Search)) {
    // Copied anew in each round, since the first dialog may have changed the kinds.
    editor.filters.replace.kinds = editor.filters.search.kinds;
    if (RunFilterDialog(editor, FilterSetId::Replace)) return true;
  }
  return false;
}

CommandResult EditInterpolate(Editor& editor, const ScriptArguments& arguments) {
  if (arguments.Interactive()) {
    if (!AskSearchAndReplace(editor)) return {};
    editor.shell.recorder.RecordCommand("(EditInterpolate 1)");
  }
  InterpolateEvents(editor);
  return {};
}

}  // namespace

void AddInterpolateCommand(Editor& editor) {
  editor.shell.commands.Add(
      {CommandId::EditInterpolate, When::Stopped,
       [&editor](ScriptArguments& arguments) { return EditInterpolate(editor, arguments); }});
}

}  // namespace lumarok
