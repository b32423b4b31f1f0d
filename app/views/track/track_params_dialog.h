#pragma once

#include "app/shell/shell.h"
#include "app/views/track/track_columns.h"

class QWidget;

namespace lumarok {

enum TrackParamsControl : int {
  kTrackHeading = 1100,
  kTrackPortList,
  kTrackChannelList,
  kTrackPatchList,
  kTrackKeyField,
  kTrackVelField,
  kTrackPanField,
  kTrackVolumeField,
  kConfigurePatchNamesButton,
};

// For a track with a stream. Each change can be heard at once, and Cancel takes them all back. The
// focus starts on the list of the column `first`.
void RunTrackParamsDialog(Shell& shell, QWidget* owner, int track, ColumnKind first);

}  // namespace lumarok
