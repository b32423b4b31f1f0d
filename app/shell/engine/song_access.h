#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <qezseq.h>

// The engine's exports in the shapes that the program wants them in.
namespace lumarok {

// ---- Streams. A stream has only one position, and a repaint may move it at any time, so these
// all go by index and nothing relies on where it was left.

std::optional<EventRecord> EventAt(HSTREAM stream, uint32_t index);
bool PutEventAt(HSTREAM stream, uint32_t index, const EventRecord& event);
bool InsertEventAt(HSTREAM stream, uint32_t index, const EventRecord& event);
bool DeleteEventAt(HSTREAM stream, uint32_t index);
// The index of an event with that very value.
std::optional<uint32_t> FindEvent(HSTREAM stream, const EventRecord& event);

struct IndexedEvent {
  uint32_t index;
  EventRecord event;
};

// for (auto [index, event] : EventsBetween(stream, from, thru)) ...
class EventRange {
 public:
  class Iterator {
   public:
    Iterator(HSTREAM stream, uint32_t first, uint32_t end)
        : stream_(stream), end_(end), current_{first} {
      Read();
    }
    const IndexedEvent& operator*() const { return current_; }
    void operator++() { ++current_.index, Read(); }
    bool operator==(std::default_sentinel_t) const { return current_.index >= end_; }

   private:
    void Read();

    HSTREAM stream_;
    uint32_t end_;
    IndexedEvent current_;
  };

  EventRange(HSTREAM stream, uint32_t first, uint32_t end)
      : stream_(stream), first_(first), end_(std::max(first, end)) {}

  uint32_t FirstIndex() const { return first_; }
  uint32_t EndIndex() const { return end_; }
  uint32_t Size() const { return end_ - first_; }
  Iterator begin() const { return {stream_, first_, end_}; }
  std::default_sentinel_t end() const { return {}; }

 private:
  HSTREAM stream_;
  uint32_t first_;
  uint32_t end_;
};

// `thru` is inclusive.
EventRange EventsBetween(HSTREAM stream, uint32_t from = 0, uint32_t thru = kMaxTime);

using EventTest = std::function<bool(const EventRecord&)>;

// The events from `from` through `thru`, or only those that `takes` accepts.
void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru);
void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru, const EventTest& takes);

std::string StreamName(HSTREAM stream);
// The defaults for a blank track.
StreamParamBlock StreamParams(HSTREAM stream);
// Gives `event` the track's forced channel, Key+ and Vel+, and answers the track's port.
int ApplyTrackParams(HSTREAM stream, EventRecord& event);

// ---- Sequences

std::vector<HSTREAM> StreamsOf(HSEQ sequence);
std::vector<HSYSX> SysxBanksOf(HSEQ sequence);
std::string PortName(int port);  // UTF-8, unlike song text.

struct Marker {
  uint32_t tick = 0;
  bool locked = false;
  std::string name;
};
std::optional<Marker> MarkerAt(HSEQ sequence, uint32_t index);

}  // namespace lumarok
