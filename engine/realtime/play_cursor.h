#pragma once

#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/song/meter_map.h"
#include "engine/song/stream.h"

namespace qez {

// How far one stream has been played. The stream is handed in each time, since the client may have
// edited it. An endlessly looped stream begins no pass at or after `endless_until`.
class PlayCursor {
 public:
  explicit PlayCursor(HSTREAM handle) : handle_(handle) {}

  HSTREAM Handle() const { return handle_; }
  // When the next event is to be played; nothing once the stream has finished.
  std::optional<int64_t> NextTime(const Stream& stream) const;

  // To the first event that is played at or after `tick`.
  void Seek(const Stream& stream, const MeterMap& meters, int64_t tick, int64_t endless_until);
  // Answers the next event and steps past it.
  EventRecord Take(const Stream& stream, int64_t endless_until);

  // `unplayed_from` is the first tick that has not been played yet.
  void EventInserted(const Stream& stream, uint32_t index, int64_t unplayed_from);
  void EventDeleted(const Stream& stream, uint32_t index, int64_t endless_until);

 private:
  int64_t TimeOf(const Stream& stream, uint32_t index) const;
  void WrapAtEnd(const Stream& stream, int64_t endless_until);

  HSTREAM handle_;
  uint32_t next_ = 0;
  int64_t pass_ = 0;
  int64_t loop_length_ = 0;  // 0 unless the stream is looped.
};

}  // namespace qez
