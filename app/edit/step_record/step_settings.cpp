#include "app/edit/step_record/step_settings.h"

#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

int TicksOf(int choice, bool dotted, int ppq) {
  const int ticks = TicksOfNoteValue(kStepValues.at(choice).per_whole_note, ppq);
  return dotted ? ticks * 3 / 2 : ticks;
}

}  // namespace

int StepSettings::StepSize(int ppq) const {
  return step == kOtherChoice ? other_step_size : TicksOf(step, dotted, ppq);
}

// A note ends a tick early, so that the next one of its pitch is not cut off.
int StepSettings::Duration(int ppq) const {
  if (duration == kOtherChoice) return other_duration;
  return (duration == kFollowStepChoice ? StepSize(ppq) : TicksOf(duration, dotted, ppq)) - 1;
}

}  // namespace lumarok
