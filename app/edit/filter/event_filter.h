#pragma once

#include <array>
#include <cstdint>

#include <qezseq.h>

#include "app/shell/text/music_text.h"

namespace lumarok {

// What a filter can look at. Scripts name them by these numbers.
enum FilterProperty : int {
  kNoteKey,
  kNoteVelocity,
  kNoteDuration,
  kKeyAftertouchKey,
  kKeyAftertouchValue,
  kControllerNumber,
  kControllerValue,
  kPatchNumber,
  kChannelAftertouchValue,
  kWheelValue,
  kEventChannel,  // This one and the next two belong to every kind.
  kEventBeat,
  kEventTick,
  kFilterPropertyCount,
};

constexpr bool IsKeyProperty(int property) {
  return property == kNoteKey || property == kKeyAftertouchKey;
}

// Of a property that the event holds itself: not the beat or the tick.
int GetProperty(const EventRecord& event, int property);
// Brings the value within the property's limits.
void SetProperty(EventRecord& event, int property, int64_t value);

// A kind of channel event, and its properties.
struct FilterKind {
  EventKind kind;
  const char* script_name;
  int first_property;
  int end_property;
};

inline constexpr auto kFilterKinds = std::to_array<FilterKind>({
    {EventKind::Note, "NOTE", kNoteKey, kKeyAftertouchKey},
    {EventKind::KeyAftertouch, "KEYAFT", kKeyAftertouchKey, kControllerNumber},
    {EventKind::Controller, "CONTROL", kControllerNumber, kPatchNumber},
    {EventKind::Patch, "PATCH", kPatchNumber, kChannelAftertouchValue},
    {EventKind::ChannelAftertouch, "CHANAFT", kChannelAftertouchValue, kWheelValue},
    {EventKind::Wheel, "WHEEL", kWheelValue, kEventChannel},
});

// The place of a channel event's kind in that table.
constexpr size_t FilterKindIndex(EventKind kind) {
  return (StatusByte(kind) - StatusByte(EventKind::Note)) / kMidiChannels;
}

struct FilterRange {
  uint16_t min = 0;
  uint16_t max = 0;
  bool exclude = false;  // The value has to lie outside.

  // The minimum of a key may stand for one note in every octave; the rest then does not count.
  bool IsPitchClass() const;
  int PitchClass() const;

  bool operator==(const FilterRange&) const = default;
};

// The range that lets every value through.
FilterRange WholeRange(int property);

struct EventFilterSet {
  EventFilterSet() { ResetFilterSet(true); }

  void ResetFilterSet(bool kinds_on);
  // Events without a channel always pass.
  bool EventPassesFilter(HSEQ song, const EventRecord& event) const;

  std::array<bool, kFilterKinds.size()> kinds;
  std::array<FilterRange, kFilterPropertyCount> ranges;
};

// Scripts name them by these numbers.
enum class FilterSetId { Limit, Search, Replace };
inline constexpr int kFilterSetCount = 3;

struct EventFilterSets {
  EventFilterSet& operator[](FilterSetId id);

  EventFilterSet limit;  // For Use Event Filter.
  EventFilterSet search;
  EventFilterSet replace;
};

}  // namespace lumarok
