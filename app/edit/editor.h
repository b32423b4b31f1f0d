#pragma once

#include <cstdint>
#include <memory>

#include "app/edit/event_edits.h"
#include "app/edit/filter/event_filter.h"
#include "app/edit/scrap_buffer.h"
#include "app/edit/undo.h"
#include "app/shell/commands/command_id.h"
#include "app/shell/shell.h"

namespace lumarok {

class EventSearch;
class Solo;

// The part of the current and selected tracks that a command works on.
struct EditRange {
  CommandId command;  // It names the undo step and the progress box.
  uint32_t from = 0;
  uint32_t thru = 0;  // Inclusive.
  bool use_filter = false;
};

enum class TransformResult { Declined, NothingTaken, Done };

// What editing commands and views edit the song with. Making it adds the Edit and Track commands.
class Editor {
 public:
  explicit Editor(Shell& shell);
  ~Editor();

  // Applies `edit` to the events of the range, or to those of them that `takes` accepts. It looks
  // after the undo step, the event filter, the progress box, the order of events and the views.
  TransformResult Transform(const EditRange& range, UndoFlags flags, const EventEdit& edit);
  TransformResult Transform(const EditRange& range, UndoFlags flags, const EventTest& takes,
                            const EventEdit& edit);

  // When the range was the document's own From and Thru, these go where its events have gone.
  void MoveSelection(const EditRange& range, int64_t new_from, int64_t new_thru);

  Shell& shell;
  EventFilterSets filters;
  Undo undo{*this};
  ScrapBuffer scrap{*this};

 private:
  std::unique_ptr<EventSearch> search_;
  std::unique_ptr<Solo> solo_;
};

}  // namespace lumarok
