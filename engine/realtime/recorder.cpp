#include "engine/realtime/recorder.h"

#include <utility>

namespace qez {

void Recorder::Record(ShortMessage message) {
  Stream* buffer = songs_.FindStream(buffer_);
  if (!recording_ || !buffer) return;
  if (message.IsNoteOn() || message.IsNoteOff()) EndNote(message.NoteIndex());
  if (!IsWorthRecording(message)) return;

  const auto event = EventRecord::Make(time_, message.status, message.data1, message.data2);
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
  if (stream == buffer_) EndHeldNotes();
  for (HSTREAM* held : {&buffer_, &next_buffer_, &last_take_}) {
    if (*held == stream) *held = 0;
  }
}

void Recorder::ReleaseAllOf(HSEQ song) {
  for (const HSTREAM held : {buffer_, next_buffer_, last_take_}) {
    if (SequenceOf(held) == song) Release(held);
  }
}

void Recorder::EndNote(size_t note) {
  const auto index = std::exchange(held_notes_[note], std::nullopt);
  Stream* buffer = index ? songs_.FindStream(buffer_) : nullptr;
  if (!buffer || *index >= buffer->events.Size()) return;

  // After an edit by the client, another event may be in its place.
  EventRecord& event = buffer->events[*index];
  if (event.IsNote() && ShortMessage{event.status, event.data1}.NoteIndex() == note) {
    event.SetDuration(time_ - event.Time());
  }
}

void Recorder::EndHeldNotes() {
  for (size_t note = 0; note < held_notes_.size(); ++note) EndNote(note);
}

void Recorder::CloseBuffer() {
  recording_ = false;
  EndHeldNotes();
  if (Stream* buffer = songs_.FindStream(buffer_)) buffer->events.ShrinkToFit();
}

}  // namespace qez
