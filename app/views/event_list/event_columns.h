#pragma once

namespace lumarok {

enum EventColumn : int {
  kMarginColumn,
  kTrackColumn,
  kSmpteColumn,
  kMbtColumn,
  kChannelColumn,
  kKindColumn,
  kValueColumn,
  kData2Column,
  kDurationColumn,
};

struct EventColumnLook {
  const char* title;
  int width;  // In characters, without the one between two columns.
};

inline constexpr EventColumnLook kEventColumns[] = {
    {"", 2},    {"Trk", 4},  {"Hr:Mn:Sc:Fr", 12}, {"Meas:Beat:Tick", 13},
    {"Chn", 3}, {"Kind", 8}, {"Values", 6},       {"", 5},
    {"", 8}};

// In characters. The start of the column after the last is the width of them all.
constexpr int EventColumnStart(int column) {
  return column == 0 ? 0 : EventColumnStart(column - 1) + kEventColumns[column - 1].width + 1;
}

inline constexpr int kEventListWidth = EventColumnStart(kDurationColumn + 1);

}  // namespace lumarok
