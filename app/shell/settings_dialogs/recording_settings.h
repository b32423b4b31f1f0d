#pragma once

#include "app/shell/shell.h"

namespace lumarok {

enum RecordingControl : int {
  kFirstChannelControl = 1000,  // Of sixteen, in MIDI In and in the Channel Table.
  kChannelTableCheck = 5136,
  kFillButton = 5776,
  kFirstRecordKindCheck = 5392,  // Of six, from notes to the pitch wheel.
};

// MIDI In, Record Filter and Channel Table: what is recorded, and to which track.
void AddRecordingSettings(Shell& shell);

}  // namespace lumarok
