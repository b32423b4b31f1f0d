#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <qezseq.h>

namespace lumarok {

class Document;

struct ListedEvent {
  int track;
  uint32_t position;  // In the track's stream.
  EventRecord event;
};

// Walks several tracks as one stream, without a copy of any event: by time, and at the same time by
// track number. Index Total() is the end, where there is no event. It does not notice changes of
// the song: recount after each.
class MergeCursor {
 public:
  MergeCursor(const Document& document, std::vector<int> tracks);

  // In ascending order.
  const std::vector<int>& Tracks() const { return tracks_; }
  uint32_t Total() const { return total_; }

  // Also goes to the start.
  void MergeCursorRecount();

  // Both answer the index reached. The first goes to the first event at or after `tick`.
  uint32_t MergeCursorSeekTime(uint32_t tick);
  uint32_t MergeCursorSeekIndex(SeekOrigin origin, int64_t count);
  // Goes to that event of a listed track.
  uint32_t SeekEvent(int track, uint32_t position);

  // False when there is nowhere to go.
  bool MergeCursorNext();
  bool MergeCursorPrev();

  std::optional<ListedEvent> MergeCursorEvent() const;

 private:
  HSTREAM StreamOf(size_t slot) const;
  uint32_t CountThrough(uint32_t tick) const;
  void JumpTo(uint32_t index);
  void FindCurrentSlot();

  const Document* document_;
  std::vector<int> tracks_;
  std::vector<uint32_t> positions_;  // For each track, how many of its events lie before the index.
  std::optional<size_t> current_slot_;
  uint32_t index_ = 0;
  uint32_t total_ = 0;
};

}  // namespace lumarok
