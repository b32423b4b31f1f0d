/*
 * Tracks an index and a loop pass in one stream and turns them into song ticks. Seek sets both
 * together with the loop length; Take then steps on, and the insert and delete calls correct the
 * index after an edit. Running out of events starts the next pass at once if one is left, so an
 * index at the end means the stream has finished.
 */
#include "engine/realtime/play_cursor.h"

#include <algorithm>

#include "engine/song/ticks.h"

namespace qez {

std::optional<int64_t> PlayCursor::NextTime(const Stream& stream) const {
  const bool is_played = !stream.params.archived && stream.params.loop_count > 0;
  if (!is_played || next_ >= stream.events.Size()) return std::nullopt;
  return TimeOf(stream, next_);
}

void PlayCursor::Seek(const Stream& stream, const MeterMap& meters, int64_t tick,
                      int64_t endless_until) {
  const int64_t own_tick = std::max<int64_t>(tick - stream.params.time_offset, 0);
  const int passes = stream.params.loop_count;
  loop_length_ = passes > 1 ? meters.NextMeasure(stream.events.LastTime()) : 0;
  // With a loop length of 1920 and 3 passes, tick 4000 falls in pass 2, at 160. Tick 7000 is held
  // to pass 2 as well, at 3160, which lies behind the last event.
  pass_ = loop_length_ > 0 ? std::min<int64_t>(own_tick / loop_length_, passes - 1) : 0;
  next_ = stream.events.FirstAtOrAfter(Saturate<uint32_t>(own_tick - pass_ * loop_length_));
  if (own_tick < (pass_ + 1) * loop_length_) WrapAtEnd(stream, endless_until);
}

EventRecord PlayCursor::Take(const Stream& stream, int64_t endless_until) {
  const EventRecord event = stream.events[next_++];
  WrapAtEnd(stream, endless_until);
  return event;
}

void PlayCursor::EventInserted(const Stream& stream, uint32_t index, int64_t unplayed_from) {
  // Right at the cursor it may be either: an event still to come, or one whose time has gone by.
  if (index < next_ || (index == next_ && TimeOf(stream, index) < unplayed_from)) ++next_;
}

void PlayCursor::EventDeleted(const Stream& stream, uint32_t index, int64_t endless_until) {
  if (index < next_) {
    --next_;
  } else {
    // The deleted event may have been the last one to come, in which case the next pass begins
    // here.
    WrapAtEnd(stream, endless_until);
  }
}

int64_t PlayCursor::TimeOf(const Stream& stream, uint32_t index) const {
  return pass_ * loop_length_ + stream.events[index].Time() + stream.params.time_offset;
}

void PlayCursor::WrapAtEnd(const Stream& stream, int64_t endless_until) {
  if (loop_length_ == 0 || stream.events.Empty() || next_ < stream.events.Size()) return;
  const int64_t pass = pass_ + 1;
  const int passes = stream.params.loop_count;
  if (passes == kEndlessLoop ? pass * loop_length_ < endless_until : pass < passes) {
    pass_ = pass;
    next_ = 0;
  }
}

}  // namespace qez
