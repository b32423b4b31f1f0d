/*
 * Writes incoming messages into the current buffer stream, where a note is one event whose
 * duration is filled in when the key goes up. Tick advances the record time and remembers when
 * each tick fell, so that Record can date a message by its arrival. PunchOut and CloseLoopTake
 * move the next buffer up, while Finish gives it back if unused. Buffers are held as handles and
 * looked up at each use.
 */
#include "engine/realtime/recorder.h"

#include <algorithm>
#include <utility>

namespace qez {

void Recorder::SetTime(uint32_t tick) {
  time_ = time_before_steps_ = tick;
  steps_taken_ = 0;
}

void Recorder::Tick(platform::TimePoint at) {
  ++time_;
  Step& oldest = steps_[steps_taken_++ % steps_.size()];
  // From the 257th tick on a remembered step is overwritten, and its time becomes the answer for
  // anything older.
  if (steps_taken_ > steps_.size()) time_before_steps_ = oldest.time;
  oldest = {at, time_};
}

void Recorder::Record(ShortMessage message, platform::TimePoint arrived) {
  Stream* buffer = songs_.FindStream(buffer_);
  if (!recording_ || !buffer) return;
  const int64_t time = TimeAt(arrived);
  // A note-on for a key still held ends the earlier note too, which would otherwise lose its place
  // in held_notes_ and never get a duration.
  if (message.IsNoteOn() || message.IsNoteOff()) EndNote(message.NoteIndex(), time);
  if (!IsWorthRecording(message)) return;

  const auto event = EventRecord::Make(time, message.status, message.data1, message.data2);
  if (AppendToBuffer(*buffer, event) && message.IsNoteOn()) {
    held_notes_[message.NoteIndex()] = buffer->events.Size() - 1;
  }
}

void Recorder::PunchOut() {
  CloseBuffer();
  buffer_ = std::exchange(next_buffer_, 0);
}

HSTREAM Recorder::CloseLoopTake(const SequenceParams& params) {
  Stream* take = songs_.FindStream(buffer_);
  if (!recording_ || !take || take->events.Empty()) return 0;
  EndHeldNotes();

  // In the passes to come it sounds as it did while it was played.
  if (params.thru.mode != kThruNone) {
    take->params.port = params.thru.port;
    take->params.channel = params.thru.channel;
  }
  take->params.archived = take->params.mute = false;
  if (take->take.overwrite) {
    take->take.start = params.rewind_to_time;
    take->take.end = params.stop_at_time;
  }

  // With 5 as buffer and 6 as next, 5 becomes the last take, 6 the buffer and 0 the next. Had
  // there been no next, recording would stop below.
  last_take_ = std::exchange(buffer_, std::exchange(next_buffer_, 0));
  recording_ = buffer_ != 0;
  return last_take_;
}

void Recorder::Finish() {
  CloseBuffer();
  last_take_ = 0;
  const HSTREAM unused = std::exchange(next_buffer_, 0);
  const Stream* stream = songs_.FindStream(unused);
  if (stream && stream->events.Empty()) {
    songs_.Find(SequenceOf(unused))->streams.Take(SlotOf(unused));
  }
}

bool Recorder::RejectLastTake() {
  Stream* take = songs_.FindStream(last_take_);
  if (!take) return false;
  take->params.mute = take->params.archived = take->take.rejected = true;
  return true;
}

void Recorder::Release(HSTREAM stream) {
  // Done first, because the held indexes are places in this buffer, and would otherwise be applied
  // to whichever buffer comes next.
  if (stream == buffer_) EndHeldNotes();
  for (HSTREAM* held : {&buffer_, &next_buffer_, &last_take_}) {
    if (*held == stream) *held = 0;
  }
}

void Recorder::ReleaseAllOf(HSEQ song) {
  // Walks copies of the handles, as Release sets the members to 0.
  for (const HSTREAM held : {buffer_, next_buffer_, last_take_}) {
    if (SequenceOf(held) == song) Release(held);
  }
}

// What comes in late is late by a pass or so, so a short memory will do. Older than that, or older
// than the take, it gets the earliest time remembered.
int64_t Recorder::TimeAt(platform::TimePoint moment) const {
  const size_t kept = std::min(steps_taken_, steps_.size());
  // Newest first: with tick 5 at 10 ms and tick 6 at 20 ms, a message from 15 ms gets 5.
  for (size_t back = 1; back <= kept; ++back) {
    const Step& step = steps_[(steps_taken_ - back) % steps_.size()];
    if (step.at <= moment) return step.time;
  }
  return time_before_steps_;
}

void Recorder::EndNote(size_t note, int64_t time) {
  const auto index = std::exchange(held_notes_[note], std::nullopt);
  Stream* buffer = index ? songs_.FindStream(buffer_) : nullptr;
  if (!buffer || *index >= buffer->events.Size()) return;

  // After an edit by the client, another event may be in its place.
  EventRecord& event = buffer->events[*index];
  if (event.IsNote() && ShortMessage{event.status, event.data1}.NoteIndex() == note) {
    event.SetDuration(time - event.Time());
  }
}

void Recorder::EndHeldNotes() {
  for (size_t note = 0; note < held_notes_.size(); ++note) EndNote(note, time_);
}

void Recorder::CloseBuffer() {
  recording_ = false;
  EndHeldNotes();
  if (Stream* buffer = songs_.FindStream(buffer_)) buffer->events.ShrinkToFit();
}

}  // namespace qez
