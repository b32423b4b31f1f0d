/*
 * Appends played events to the buffer stream given to Begin, at the tick last set through SetStep.
 * Presses and releases are counted so that a chord brings one notice, sent when its last key is
 * up. Begin must have named an existing stream before Record stores anything.
 */
#include "engine/realtime/step_recorder.h"

#include <utility>

#include "engine/realtime/record_buffer.h"

namespace qez {

void StepRecorder::Begin(HSTREAM buffer, uintptr_t window) {
  buffer_ = buffer;
  window_ = window;
  held_keys_ = 0;
}

void StepRecorder::Record(ShortMessage message) {
  // A release with no counted press also gets here and is reported; the reset keeps the count from
  // staying below 0.
  if (message.IsNoteOff() && --held_keys_ <= 0) {
    held_keys_ = 0;
    if (window_) {
      mailbox_.posted_notes.Push({window_, PostedNote::StepRecordNote, buffer_, Count()});
    }
  }
  if (!IsWorthRecording(message)) return;

  auto event = EventRecord::Make(step_.tick, message.status, message.data1, message.data2);
  if (message.IsNoteOn()) {
    ++held_keys_;
    event.duration = step_.duration;
    if (step_.velocity != 0) event.data2 = step_.velocity;
  }
  AppendToBuffer(*songs_.FindStream(buffer_), event);
}

uint32_t StepRecorder::End() {
  window_ = 0;
  Stream* buffer = songs_.FindStream(std::exchange(buffer_, 0));
  if (!buffer) return 0;
  buffer->take.is_take = false;
  buffer->events.ShrinkToFit();
  return buffer->events.Size();
}

uint32_t StepRecorder::Count() const {
  const Stream* buffer = songs_.FindStream(buffer_);
  return buffer ? buffer->events.Size() : 0;
}

void StepRecorder::Truncate(uint32_t count) {
  // Count is 0 for a missing stream and nothing is less than that, so the stream exists here.
  if (count < Count()) songs_.FindStream(buffer_)->Erase(count, Count());
}

}  // namespace qez
