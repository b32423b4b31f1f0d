#include "app/edit/filter/event_filter.h"

#include <algorithm>

#include "app/shell/engine/song_time.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

constexpr int kDataByteValues = kMaxDataByte + 1;
constexpr int kLastBeat = 99;
constexpr int kLastTick = 4 * kMaxPpq - 1;  // Of a whole note's beat.

bool IsInSecondByte(int property) {
  return property == kNoteVelocity || property == kKeyAftertouchValue ||
         property == kControllerValue;
}

bool Passes(const FilterRange& range, int property, int value) {
  if (IsKeyProperty(property) && range.IsPitchClass()) {
    return value % kSemitonesPerOctave == range.PitchClass();
  }
  const auto [low, high] = std::minmax(range.min, range.max);
  return (value >= low && value <= high) != range.exclude;
}

}  // namespace

int GetProperty(const EventRecord& event, int property) {
  if (property == kNoteDuration) return event.duration;
  if (property == kWheelValue) return event.data2 * kDataByteValues + event.data1;
  if (property == kEventChannel) return event.Channel();
  return IsInSecondByte(property) ? event.data2 : event.data1;
}

void SetProperty(EventRecord& event, int property, int64_t value) {
  value = std::clamp<int64_t>(value, 0, WholeRange(property).max);
  if (property == kNoteDuration) {
    event.SetDuration(value);
  } else if (property == kWheelValue) {
    event.data1 = value % kDataByteValues;
    event.data2 = value / kDataByteValues;
  } else if (property == kEventChannel) {
    event.SetChannel(value);
  } else {
    (IsInSecondByte(property) ? event.data2 : event.data1) = value;
  }
}

bool FilterRange::IsPitchClass() const {
  return min & kAnyOctave;
}

int FilterRange::PitchClass() const {
  return min % kAnyOctave;
}

FilterRange WholeRange(int property) {
  switch (property) {
    case kNoteDuration:
      return {0, kMaxDuration};
    case kWheelValue:
      return {0, kMaxWheel};
    case kEventChannel:
      return {0, kMidiChannels - 1};
    case kEventBeat:
      return {1, kLastBeat};
    case kEventTick:
      return {0, kLastTick};
    default:
      return {0, kMaxDataByte};
  }
}

void EventFilterSet::ResetFilterSet(bool kinds_on) {
  kinds.fill(kinds_on);
  for (int property = 0; property < kFilterPropertyCount; ++property) {
    ranges[property] = WholeRange(property);
  }
}

bool EventFilterSet::EventPassesFilter(HSEQ song, const EventRecord& event) const {
  if (!event.IsChannelEvent()) return true;
  const size_t index = FilterKindIndex(event.Kind());
  if (!kinds[index]) return false;

  const auto passes = [this](int property, int value) {
    return Passes(ranges[property], property, value);
  };
  const FilterKind& kind = kFilterKinds[index];
  for (int property = kind.first_property; property < kind.end_property; ++property) {
    if (!passes(property, GetProperty(event, property))) return false;
  }
  if (!passes(kEventChannel, event.Channel())) return false;
  // Asking the engine for the position costs more than all the rest.
  const auto is_whole = [this](int property) { return ranges[property] == WholeRange(property); };
  if (is_whole(kEventBeat) && is_whole(kEventTick)) return true;
  const Mbt position = ToMbt(song, event.Time());
  return passes(kEventBeat, position.beat) && passes(kEventTick, position.tick);
}

EventFilterSet& EventFilterSets::operator[](FilterSetId id) {
  if (id == FilterSetId::Limit) return limit;
  return id == FilterSetId::Search ? search : replace;
}

}  // namespace lumarok
