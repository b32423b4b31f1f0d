#include "app/edit/editor.h"

#include <algorithm>

#include "app/edit/field_command.h"
#include "app/edit/filter/event_search.h"
#include "app/edit/filter/interpolate.h"
#include "app/edit/scrap/scrap_commands.h"
#include "app/edit/tally.h"
#include "app/edit/tracks/solo.h"
#include "app/edit/tracks/track_commands.h"
#include "app/edit/transforms/transforms.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {

Editor::Editor(Shell& shell)
    : shell(shell),
      search_(std::make_unique<EventSearch>(*this)),
      solo_(std::make_unique<Solo>(shell)) {
  for (const auto describe : {EditCopy, EditCut, EditPaste, EditPasteToTrack, EditQuantize,
                              EditSlide, EditTranspose, EditLength, EditRetrograde, EditControlFill,
                              EditVelocityScale, EditFitToTime, EditFitImprov, TrackClone}) {
    AddFieldCommand(*this, describe());
  }
  AddInterpolateCommand(*this);
  AddTrackParameterCommands(shell);
  AddTrackRowCommands(*this);
  AddSortCommand(*this);
}

Editor::~Editor() = default;

TransformResult Editor::Transform(const EditRange& range, UndoFlags flags, const EventEdit& edit) {
  return Transform(range, flags, AnyEvent, edit);
}

TransformResult Editor::Transform(const EditRange& range, UndoFlags flags, const EventTest& takes,
                                  const EventEdit& edit) {
  const Document& document = shell.document;
  const QString name = MenuCommandText(range.command);
  if (!undo.PrepareUndo(flags, name)) return TransformResult::Declined;

  const EventTest takes_filtered = [&](const EventRecord& event) {
    return takes(event) && filters.limit.EventPassesFilter(document.CurrentSequence(), event);
  };
  bool any_taken = false;
  {
    const WaitCursor wait;
    Tally tally(shell, name, CountSelection(document, range.from, range.thru));
    for (const int track : document.TracksToEdit()) {
      any_taken |= EditEvents(document.StreamOf(track), range.from, range.thru,
                              range.use_filter ? takes_filtered : takes, edit, tally);
    }
  }
  if (!any_taken) return TransformResult::NothingTaken;
  shell.views.BroadcastViewNotify({ChangeCode::Events});
  return TransformResult::Done;
}

void Editor::MoveSelection(const EditRange& range, int64_t new_from, int64_t new_thru) {
  Document& document = shell.document;
  if (document.from != range.from || document.thru != range.thru) return;
  document.from = std::clamp<int64_t>(new_from, 0, kMaxTime);
  document.thru = std::clamp<int64_t>(new_thru, document.from, kMaxTime);
  shell.views.BroadcastViewNotify({ChangeCode::Selection});
}

}  // namespace lumarok
