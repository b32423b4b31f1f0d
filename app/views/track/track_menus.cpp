/*
 * Builds the popup menus of the track and measure panes. Both lists start with the same view
 * commands and a blank item, behind which come the commands of the pane itself.
 */
#include "app/views/track/track_menus.h"

namespace lumarok {
namespace {

using enum CommandId;

// Shared so that both menus open alike; a view added to this list shows up in both.
std::vector<MenuItem> AfterTheViews(std::initializer_list<MenuItem> items) {
  std::vector<MenuItem> menu = {
      {ViewPianoRoll, "&Piano Roll"},
      {ViewEventList, "&Event List"},
      {ViewControllers, "&Controllers"},
      {ViewStaff, "&Staff"},
      {},
  };
  // Copies the caller's items, so the braced list may die with the call.
  menu.insert(menu.end(), items);
  return menu;
}

}  // namespace

std::vector<MenuItem> TrackPaneMenu() {
  return AfterTheViews({
      {InsertTrack, "&Insert Track", "Put a blank track before the current one"},
      {DeleteTrack, "&Delete Track...", "Take the current track out and close the gap"},
      {},
      {TrackSolo, "S&olo"},
      {TrackUnsolo, "&Un-Solo"},
      {},
      {TrackClone, "C&lone..."},
      {TrackKill, "&Kill..."},
      {TrackWipe, "&Wipe..."},
  });
}

std::vector<MenuItem> MeasurePaneMenu() {
  return AfterTheViews({
      {InsertMeasures, "&Insert Measures", "Put empty measures before the marked ones"},
      {DeleteMeasures, "&Delete Measures...", "Erase the events of the marked measures"},
      {},
      {EditCopy, "Cop&y..."},
      {EditCut, "Cu&t..."},
      {EditPaste, "P&aste..."},
      {EditPasteToTrack, "Paste To &One Track..."},
      {},
      {DragDropOptions, "D&rag && Drop Options...",
       "Choose what dropped measures do to those that are there"},
  });
}

}  // namespace lumarok
