#include "app/edit/filter/filter_script.h"

#include <fmt/format.h>

#include "app/edit/editor.h"
#include "app/edit/script_commands.h"
#include "app/shell/commands/command_recorder.h"

// A number that is no set, kind or property is ignored.
namespace lumarok {
namespace {

constexpr int kAllSets = -1;

EventFilterSet* FindSet(Editor& editor, int number) {
  const bool exists = number >= 0 && number < kFilterSetCount;
  return exists ? &editor.filters[static_cast<FilterSetId>(number)] : nullptr;
}

void ResetFilterSets(Editor& editor, int which, bool kinds_on) {
  for (int number = 0; number < kFilterSetCount; ++number) {
    if (which == kAllSets || which == number) FindSet(editor, number)->ResetFilterSet(kinds_on);
  }
}

}  // namespace

CommandResult ResetFilter(Editor& editor, ScriptArguments& arguments) {
  if (arguments.Count() != 2) arguments.ErrNumArgsRUX();
  const int which = arguments.EvalIntArg(0);
  ResetFilterSets(editor, which, arguments.EvalIntArg(1) != 0);
  return {};
}

CommandResult SetFilterKind(Editor& editor, ScriptArguments& arguments) {
  if (arguments.Count() != 3) arguments.ErrNumArgsRUX();
  EventFilterSet* set = FindSet(editor, arguments.EvalIntArg(0));
  const int status = arguments.EvalIntArg(1);
  const bool on = arguments.EvalIntArg(2) & 1;
  for (const FilterKind& kind : kFilterKinds) {
    if (set && StatusByte(kind.kind) == status) set->kinds[FilterKindIndex(kind.kind)] = on;
  }
  return {};
}

CommandResult SetFilterRange(Editor& editor, ScriptArguments& arguments) {
  if (arguments.Count() != 5) arguments.ErrNumArgsRUX();
  EventFilterSet* set = FindSet(editor, arguments.EvalIntArg(0));
  const int property = arguments.EvalIntArg(1);
  const bool include = arguments.EvalIntArg(2) != 0;
  const FilterRange range{arguments.EvalWordArg(3), arguments.EvalWordArg(4), !include};
  if (set && property >= 0 && property < kFilterPropertyCount) set->ranges[property] = range;
  return {};
}

void RecordFilterSet(Editor& editor, FilterSetId id) {
  const EventFilterSet& set = editor.filters[id];
  const CommandRecorder& recorder = editor.shell.recorder;
  const int number = static_cast<int>(id);
  const auto record_ranges = [&](int first, int end) {
    for (int property = first; property < end; ++property) {
      const FilterRange& range = set.ranges[property];
      if (range == WholeRange(property)) continue;
      recorder.RecordCommand(fmt::format("(SetFilterRange {} {} {:d} {} {})", number, property,
                                         !range.exclude, range.min, range.max));
    }
  };

  recorder.RecordCommand(fmt::format("(ResetFilter {} 1)", number));
  for (const FilterKind& kind : kFilterKinds) {
    if (set.kinds[FilterKindIndex(kind.kind)]) {
      record_ranges(kind.first_property, kind.end_property);
    } else {
      recorder.RecordCommand(fmt::format("(SetFilterKind {} {} 0)", number, kind.script_name));
    }
  }
  record_ranges(kEventChannel, kFilterPropertyCount);
}

}  // namespace lumarok
