#pragma once

#include <cstdint>
#include <functional>

#include <qezseq.h>

#include "app/shell/engine/note_inbox.h"
#include "app/shell/shell.h"

namespace lumarok {

// The notes that the engine step-records while this lives. What has not been kept goes with it.
class StepTake {
 public:
  explicit StepTake(Shell& shell);
  ~StepTake();

  // False when the engine had no room for it.
  bool IsRecording() const { return stream_ != 0; }

  // Ends the recording and merges the notes into the track. A failure leaves the track as it was.
  bool KeepIn(int track);

  // Called when the last key of a chord is let go, with the number of events so far.
  std::function<void(uint32_t count)> on_chord = [](uint32_t) {};

 private:
  Document& document_;
  NoteInbox::Receiver receiver_;
  HSTREAM stream_;
};

}  // namespace lumarok
