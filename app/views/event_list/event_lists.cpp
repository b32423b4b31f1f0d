/*
 * Opens event list windows, from a command or from the DOS view key's hook, on the tracks that are
 * current or selected. Tracks without a stream get one first, since the list reads its events from
 * streams.
 */
#include "app/views/event_list/event_lists.h"

#include <algorithm>

#include "app/shell/commands/dos_view_keys.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/hooks.h"
#include "app/shell/view/view_manager.h"
#include "app/views/event_list/event_list.h"

namespace lumarok {
namespace {

constexpr int kPrintPoints = 10;

}  // namespace

EventLists::EventLists(Shell& shell, Printing& printing)
    : shell_(shell), printing_(printing), print_font_("Courier New", kPrintPoints) {
  print_font_.setStyleHint(QFont::Monospace);
  // This callback and the hook hold `this`, so the object must outlive their use.
  shell.commands.Add(
      {CommandId::ViewEventList, When::Always, [this] { OpenEventList(Place::Default); }});
  shell.hooks.dos_views.open_event_list = [this] { OpenEventList(Place::Fixed); };
}

void EventLists::OpenEventList(Place place) {
  Document& document = shell_.document;
  for (int track = 0; track < kTrackCount; ++track) {
    if (!document.IsCurrentOrSelected(track) || document.StreamOf(track)) continue;
    // Gives up before any window exists; streams already made for earlier tracks stay.
    if (!document.EnsureStream(track)) return ErrorBoxId(StringId::OutOfMemory);
    shell_.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
  }
  auto view = std::make_unique<EventList>(shell_, document.TracksToEdit(), printing_, print_font_);
  DefaultPlace default_place = {.maximized = shell_.views.ActiveViewMaximized()};
  if (place == Place::Fixed) {
    default_place.rect = DosViewPlace(shell_);
    // The fixed place may be narrower than the list asks for, but not wider.
    default_place.rect->setWidth(std::min(default_place.rect->width(), view->sizeHint().width()));
  }
  shell_.views.CreateViewWindow(std::move(view), default_place);
}

}  // namespace lumarok
