/*
 * Holds the operations on one track: its settings by id, the client's cursor, and edits that move
 * events in time. The edits look up places by time, so they need the events in time order, and
 * they leave them ordered. The cursor is a plain index that may equal the number of events; Seek,
 * MoveEvent and Erase update it, while the displacing and rescaling methods leave it alone.
 */
#include "engine/song/stream.h"

#include <algorithm>

#include "engine/song/ticks.h"

namespace qez {

// Values are narrowed to the field's type without a range check. The last three ids go to the
// take, not to the playing parameters.
bool Stream::SetParam(StreamParam id, int32_t value) {
  // clang-format off
  switch (id) {
    case StreamKeyOffset:     params.key_offset = value;          return true;
    case StreamVelOffset:     params.velocity_offset = value;     return true;
    case StreamTimeOffset:    params.time_offset = value;         return true;
    case StreamPort:          params.port = value;                return true;
    case StreamChannel:       params.channel = value;             return true;
    case StreamPatch:         params.patch = value;               return true;
    case StreamVolume:        params.volume = value;              return true;
    case StreamMute:          params.mute = value;                return true;
    case StreamArchive:       params.archived = value;            return true;
    case StreamLoopCount:     params.loop_count = value;          return true;
    case StreamPan:           params.pan = value;                 return true;
    case StreamTrackNumber:   params.track_number = value;        return true;
    case StreamRecController: params.recorded_controller = value; return true;
    case StreamRecOverwrite:  take.overwrite = value;             return true;
    case StreamRecStart:      take.start = value;                 return true;
    case StreamRecEnd:        take.end = value;                   return true;
  }
  // clang-format on
  return false;
}

int32_t Stream::GetParam(StreamParam id) const {
  // clang-format off
  switch (id) {
    case StreamKeyOffset:     return params.key_offset;
    case StreamVelOffset:     return params.velocity_offset;
    case StreamTimeOffset:    return params.time_offset;
    case StreamPort:          return params.port;
    // The cast makes a stored byte of 255 read back as -1, the value a client would have passed
    // in. Patch, volume, pan and the recorded controller work the same way; the port has no cast
    // and reads as 0..255.
    case StreamChannel:       return static_cast<int8_t>(params.channel);
    case StreamPatch:         return static_cast<int8_t>(params.patch);
    case StreamVolume:        return static_cast<int8_t>(params.volume);
    case StreamMute:          return params.mute;
    case StreamArchive:       return params.archived;
    case StreamLoopCount:     return params.loop_count;
    case StreamPan:           return static_cast<int8_t>(params.pan);
    case StreamTrackNumber:   return params.track_number;
    case StreamRecController: return static_cast<int8_t>(params.recorded_controller);
    case StreamRecOverwrite:  return take.overwrite;
    case StreamRecStart:      return take.start;
    case StreamRecEnd:        return take.end;
  }
  // clang-format on
  return 0;
}

// Leaves out the recorded controller and the take's fields; GetParam gives the controller and the
// take's overwrite, start and end.
void Stream::Describe(StreamParamBlock& block) const {
  block.key_offset = params.key_offset;
  block.velocity_offset = params.velocity_offset;
  block.time_offset = params.time_offset;
  block.track_number = params.track_number;
  block.port = params.port;
  block.channel = params.channel;
  block.patch = params.patch;
  block.volume = params.volume;
  block.pan = params.pan;
  block.mute = params.mute;
  block.archived = params.archived;
  block.loop_count = params.loop_count;
}

std::optional<uint8_t> Stream::ForcedChannel() const {
  // Must come before the remainder, which would turn kUnset into an ordinary channel.
  if (params.channel == kUnset) return std::nullopt;
  return params.channel % kMidiChannels;
}

std::optional<uint8_t> Stream::SettingsChannel() const {
  if (const auto forced = ForcedChannel()) return forced;
  for (const EventRecord& event : events) {
    if (event.IsChannelEvent()) return event.Channel();
  }
  return std::nullopt;
}

uint32_t Stream::Seek(SeekOrigin whence, int32_t offset) {
  // 64 bits wide, so that no sum or difference wraps before it is clamped.
  int64_t target = position;
  switch (whence) {
    case SeekOrigin::Start:
      // The offset is read as unsigned here and in BackFromEnd; only Current can take a negative
      // one. With 10 events, Start with -1 lands on 10, and BackFromEnd with 3 lands on 7.
      target = static_cast<uint32_t>(offset);
      break;
    case SeekOrigin::Current:
      target += offset;
      break;
    case SeekOrigin::BackFromEnd:
      target = int64_t{events.Size()} - static_cast<uint32_t>(offset);
      break;
  }
  return position = std::clamp<int64_t>(target, 0, events.Size());
}

void Stream::MoveEvent(uint32_t tick) {
  // The position must be on an event, not at the end. The copy is needed because the erase comes
  // first; that way the index found below does not count the old place. With times 0, 10, 20, 20,
  // moving the first event to 20 gives index 1, between 10 and the other two.
  EventRecord event = events[position];
  event.SetTime(tick);
  events.Erase(position, position + 1);
  position = events.FirstAtOrAfter(event.Time());
  events.Insert(position, event);
}

void Stream::Erase(uint32_t first, uint32_t end) {
  events.Erase(first, end);
  // The position is only kept within the list, not shifted with the events behind the erased ones:
  // of 10 events with the position at 8, erasing the first 4 leaves it at 6.
  position = std::min(position, events.Size());
}

uint32_t Stream::DisplaceLater(uint32_t from_tick, uint32_t ticks) {
  const uint32_t first = events.FirstAtOrAfter(from_tick);
  for (EventRecord& event : events.Contiguous().subspan(first)) {
    // All later events move by the same amount, so the order holds without a sort.
    event.SetTime(int64_t{event.Time()} + ticks);
  }
  return first;
}

void Stream::DisplaceEarlier(uint32_t from_tick, uint32_t ticks) {
  const uint32_t first = events.FirstAtOrAfter(from_tick);
  const auto all = events.Contiguous();
  // The signed 64-bit difference can go below zero without wrapping. Moved events may now lie
  // before unmoved ones: times 0, 50, 100, 120 moved by 60 from 100 on become 0, 50, 40, 60, two
  // sorted runs that the merge joins.
  for (EventRecord& event : all.subspan(first)) event.SetTime(int64_t{event.Time()} - ticks);
  // The moved events go behind those that were already at their new times.
  std::ranges::inplace_merge(all, all.begin() + first, kIsEarlier);
}

void Stream::Rescale(uint16_t from_ppq, uint16_t to_ppq) {
  params.time_offset = Saturate<int32_t>(RescaleTicks(params.time_offset, from_ppq, to_ppq));
  for (EventRecord& event : events.Contiguous()) {
    // Time and duration are each rounded toward zero, so a note's end can shift by a tick: from 96
    // to 48 PPQ, time 5 and duration 5 become 2 and 2, ending at 4 rather than 5.
    event.SetTime(RescaleTicks(event.Time(), from_ppq, to_ppq));
    if (event.IsNote()) event.SetDuration(RescaleTicks(event.duration, from_ppq, to_ppq));
  }
}

}  // namespace qez
