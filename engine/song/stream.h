#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <qezseq.h>

#include "engine/song/event_list.h"

namespace qez {

// How a stream is played. This is what a clone takes along, together with the name.
struct StreamParams {
  uint16_t track_number = 0;
  uint8_t port = 0;
  uint8_t channel = kUnset;
  int8_t key_offset = 0;
  int8_t velocity_offset = 0;
  uint16_t loop_count = 1;
  uint8_t patch = kUnset;
  uint8_t volume = kUnset;
  uint8_t pan = kUnset;
  bool mute = true;
  bool archived = false;
  uint8_t recorded_controller = kUnset;
  int32_t time_offset = 0;
};

// What the recorder notes on the streams it fills.
struct TakeInfo {
  // From its creation until it is handed to the client. Such a stream is no part of the song yet:
  // enumerations and file writers pass over it, and only the timer thread may be writing to it.
  bool is_take = false;
  bool rejected = false;
  bool overwrite = false;
  uint32_t start = 0;
  uint32_t end = 0;
};

// One track's events, in time order unless the client is in the middle of an edit.
struct Stream {
  StreamParams params;
  TakeInfo take;
  std::string name;
  EventList events;
  uint32_t position = 0;  // The client's cursor, 0..events.Size().

  bool SetParam(StreamParam id, int32_t value);
  int32_t GetParam(StreamParam id) const;
  void Describe(StreamParamBlock& block) const;
  void SetName(std::string_view text) { name = text.substr(0, kMaxStreamName); }

  std::optional<uint8_t> ForcedChannel() const;
  // Where patch, volume and pan go: the forced channel, else that of the first channel event.
  std::optional<uint8_t> SettingsChannel() const;

  bool AtEnd() const { return position >= events.Size(); }
  uint32_t Seek(SeekOrigin whence, int32_t offset);

  // Moves the event at the position ahead of the others at `tick`; the position follows it.
  void MoveEvent(uint32_t tick);
  void Erase(uint32_t first, uint32_t end);
  // Both move every event from `from_tick` on. The first answers the index where that began.
  uint32_t DisplaceLater(uint32_t from_tick, uint32_t ticks);
  void DisplaceEarlier(uint32_t from_tick, uint32_t ticks);
  void Rescale(uint16_t from_ppq, uint16_t to_ppq);
};

}  // namespace qez
