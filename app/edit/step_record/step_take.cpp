/*
 * Step-records into a stream of its own, which KeepIn hands over for merging and the destructor
 * otherwise destroys.
 */
#include "app/edit/step_record/step_take.h"

#include <utility>

#include "app/shell/document/document.h"
#include "app/shell/transport/takes.h"

namespace lumarok {

StepTake::StepTake(Shell& shell)
    : document_(shell.document),
      receiver_(shell.notes, [this](uint16_t, uint32_t count) { on_chord(count); }),
      stream_(SEQSTEPRECSETUP(document_.CurrentSequence(), receiver_.Id())) {}

StepTake::~StepTake() {
  // Zero here means that the engine gave no stream or that KeepIn has already handed it over.
  if (!stream_) return;
  SEQSTEPRECTERM();
  SEQDESTROYSTREAM(stream_);
}

bool StepTake::KeepIn(int track) {
  if (SEQSTEPRECTERM() == 0) return true;
  // The user may have moved the step time back.
  return SEQTEMPORALSORT(stream_) && MergeIntoTrack(document_, std::exchange(stream_, 0), track);
}

}  // namespace lumarok
