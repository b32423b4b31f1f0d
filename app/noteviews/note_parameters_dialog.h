#pragma once

#include <optional>

#include <qezseq.h>

#include "app/shell/view/view.h"

namespace lumarok {

enum NoteParametersControl : int {
  kNoteTimeField = 512,
  kNotePitchField,
  kNoteVelocityField,
  kNoteDurationField,
  kNoteChannelField,
};

// The note as the user has changed it; nothing after Cancel, or when `owner` has closed meanwhile.
// The song may change while the dialog is up, so look for the old note again afterwards.
std::optional<EventRecord> RunNoteParametersDialog(Shell& shell, View& owner,
                                                   const EventRecord& note, int key_signature);

}  // namespace lumarok
