#pragma once

#include <cstdint>
#include <optional>

#include "app/shell/commands/command_table.h"

namespace lumarok {

class Editor;

// Moves Now to events that pass the Search filter. It adds the rows of Search and Search Next.
class EventSearch {
 public:
  explicit EventSearch(Editor& editor);

 private:
  CommandResult GotoSearch(ScriptArguments& arguments);
  CommandResult GotoSearchNext(ScriptArguments& arguments);
  bool SearchFromNow(bool again);
  // The earliest in the current and selected tracks, from `start` up to but not at `limit`.
  std::optional<uint32_t> FindNextMatch(uint32_t start, uint32_t limit) const;

  Editor& editor_;
  std::optional<uint32_t> last_search_match_;
};

}  // namespace lumarok
