#include "app/edit/filter/event_search.h"

#include "app/edit/editor.h"
#include "app/edit/filter/filter_dialog.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"

namespace lumarok {

EventSearch::EventSearch(Editor& editor) : editor_(editor) {
  CommandTable& commands = editor.shell.commands;
  commands.Add({CommandId::GotoSearch, When::Stopped,
                [this](ScriptArguments& arguments) { return GotoSearch(arguments); }});
  commands.Add({CommandId::GotoSearchNext, When::Stopped,
                [this](ScriptArguments& arguments) { return GotoSearchNext(arguments); }});
}

CommandResult EventSearch::GotoSearch(ScriptArguments& arguments) {
  if (!arguments.Interactive()) arguments.ErrNumArgsRUX();
  if (!RunFilterDialog(editor_, FilterSetId::Search)) return {};
  editor_.shell.recorder.RecordCommand("(GotoSearch)");
  return SearchFromNow(false);
}

CommandResult EventSearch::GotoSearchNext(ScriptArguments& arguments) {
  if (!arguments.Interactive()) arguments.ErrNumArgsRUX();
  editor_.shell.recorder.RecordCommand("(GotoSearchNext)");
  return SearchFromNow(true);
}

bool EventSearch::SearchFromNow(bool again) {
  const Document& document = editor_.shell.document;
  const WaitCursor wait;
  uint32_t start = document.Now();
  if (again && last_search_match_ == start) ++start;

  last_search_match_ = FindNextMatch(start, kMaxTime);
  if (!last_search_match_) {
    if (!AskYesNo(LoadString(StringId::NoMatchingEvent) + "  Try from the beginning?"))
      return false;
    last_search_match_ = FindNextMatch(0, start);
  }
  if (!last_search_match_) {
    ErrorBoxId(StringId::NoMatchingEvent);
    return false;
  }
  SEQSETNOW(document.CurrentSequence(), *last_search_match_);
  return true;
}

std::optional<uint32_t> EventSearch::FindNextMatch(uint32_t start, uint32_t limit) const {
  const Document& document = editor_.shell.document;
  std::optional<uint32_t> best;
  for (const int track : document.TracksToEdit()) {
    for (const auto& [index, event] : EventsBetween(document.StreamOf(track), start)) {
      if (event.Time() >= best.value_or(limit)) break;
      if (editor_.filters.search.EventPassesFilter(document.CurrentSequence(), event)) {
        best = event.Time();
      }
    }
  }
  return best;
}

}  // namespace lumarok
