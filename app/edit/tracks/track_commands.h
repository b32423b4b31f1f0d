#pragma once

#include "app/edit/field_command.h"

// The Track menu, but for the solo.
namespace lumarok {

enum TrackDialogControl : int {
  kCloneEventsCheck = 1400,
  kCloneParametersCheck,
  kCloneTargetField,
  kFirstSortKeyRadio = 1410,
  kDescendingRadio = 1420,
  kAscendingRadio,
};

// In the order of their radio buttons.
enum class SortKey { Name, Muted, Archived, Selected, Size, Port, Channel };

void AddTrackParameterCommands(Shell& shell);
// Kill, Wipe, Insert Track and Delete Track.
void AddTrackRowCommands(Editor& editor);
void AddSortCommand(Editor& editor);
FieldCommand TrackClone();

}  // namespace lumarok
