#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace lumarok {

class Settings;

inline constexpr std::string_view kTrackViewSection = "Track View";

enum class ColumnKind {
  Number,
  Name,
  Status,
  Loop,
  KeyPlus,
  VelPlus,
  TimePlus,
  Port,
  Channel,
  Patch,
  Volume,
  Pan,
  Size,
};

// Widths and starts are in characters.
struct TrackColumn {
  ColumnKind kind;
  int width;
  const char* title;
  const char* key;  // What its two keys in the settings file begin with.
  int start = 0;

  // Where the next one starts, a character of space later.
  int End() const { return start + width + 1; }
};

// The track pane's columns, by position. The track number always has the first.
class TrackColumns {
 public:
  static constexpr int kCount = 13;
  static constexpr int kMinWidth = 2;

  explicit TrackColumns(const Settings& settings);
  void Write(const Settings& settings) const;

  const TrackColumn& operator[](int position) const { return columns_[position]; }
  std::optional<int> PositionAt(int character) const;
  void Resize(int position, int width);
  void Move(int from, int to);

  int FullWidth() const { return columns_.back().End(); }
  // `ParamCX`: the width of the pane that shows them, which is never more than they need. Until
  // the user sets it, it leaves the measures a share of the room that the window has.
  int PaneWidth() const;
  void SetPaneWidth(int width);
  // A narrow window shows less of the pane, without changing the width that is remembered.
  int ShownWidth() const { return std::min(PaneWidth(), room_.value_or(PaneWidth())); }
  void SetRoom(int room) { room_ = std::max(room, 0); }
  // The first position from which the columns up to `last` all fit into the pane.
  int FirstThatShows(int last) const;

 private:
  void ReadOrder(const Settings& settings);
  void ComputeStarts();

  std::array<TrackColumn, kCount> columns_;
  std::optional<int> pane_width_;  // Nothing while it is the default.
  std::optional<int> room_;        // Nothing before the window is laid out.
};

}  // namespace lumarok
