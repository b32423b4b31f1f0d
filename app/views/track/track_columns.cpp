/*
 * Keeps the order, widths and starting points of the track pane's columns, and loads and stores
 * them in the settings. Starts follow from the widths to their left, so a change of width or order
 * has to end in ComputeStarts, which also fits a chosen pane width to the new total. PositionAt
 * and FirstThatShows read these starts and are right only after that.
 */
#include "app/views/track/track_columns.h"

#include <algorithm>
#include <ranges>
#include <string>

#include "app/shell/settings/settings.h"

namespace lumarok {
namespace {

using enum ColumnKind;

// By default the columns take 75 characters and a space each, 88 in all. A title may be empty but
// not null, because ReadOrder takes null for a free place.
constexpr std::array<TrackColumn, TrackColumns::kCount> kDefaultColumns = {{
    {Number, 3, "", ""},
    {Name, 12, "Name", "Name"},
    {Status, 2, "", "Stat"},
    {Loop, 5, "Loop", "Reps"},
    {KeyPlus, 4, "Key+", "Key"},
    {VelPlus, 4, "Vel+", "Vel"},
    {TimePlus, 10, "Time+", "Time"},
    {Port, 6, "Port", "Port"},
    {Channel, 3, "Chn", "Chan"},
    {Patch, 12, "Patch", "Patch"},
    {Volume, 4, "Vol", "Vol"},
    {Pan, 4, "Pan", "Pan"},
    {Size, 6, "Size", "Size"},
}};

constexpr char kPaneWidthKey[] = "ParamCX";
// Of the room in the window, what the pane takes by default: on a small screen, or at a large
// scale, the measures would otherwise get nothing.
constexpr int kDefaultShare = 2;
constexpr int kDefaultShareOf = 3;

std::string PositionKey(const TrackColumn& column) {
  return std::string(column.key) + "X";
}

std::string WidthKey(const TrackColumn& column) {
  return std::string(column.key) + "CX";
}

}  // namespace

TrackColumns::TrackColumns(const Settings& settings) : columns_(kDefaultColumns) {
  for (TrackColumn& column : columns_ | std::views::drop(1)) {
    column.width =
        std::max(settings.ReadIniInt(kTrackViewSection, WidthKey(column), column.width), kMinWidth);
  }
  // The starts need the final order, and the pane width is limited by the full width, which needs
  // the starts.
  ReadOrder(settings);
  ComputeStarts();
  // Without the key pane_width_ stays empty, and PaneWidth goes on working out the default.
  if (settings.File().ReadString(kTrackViewSection, kPaneWidthKey)) {
    SetPaneWidth(settings.ReadIniInt(kTrackViewSection, kPaneWidthKey, FullWidth()));
  }
}

// All of the stored order, or none of it.
void TrackColumns::ReadOrder(const Settings& settings) {
  std::array<TrackColumn, kCount> ordered = {columns_.front()};
  for (const TrackColumn& column : columns_ | std::views::drop(1)) {
    const int position = settings.ReadIniInt(kTrackViewSection, PositionKey(column), 0);
    // A missing key reads as 0 and is refused, as is a number out of range or one already taken.
    // Twelve columns that pass must fill places 1 to 12 exactly.
    if (position < 1 || position >= kCount || ordered[position].title) return;
    ordered[position] = column;
  }
  columns_ = ordered;
}

void TrackColumns::Write(const Settings& settings) const {
  std::vector<platform::IniFile::Entry> keys;
  for (int position = 1; position < kCount; ++position) {
    const TrackColumn& column = columns_[position];
    keys.push_back({PositionKey(column), std::to_string(position)});
    keys.push_back({WidthKey(column), std::to_string(column.width)});
  }
  // The width that was seen, so that the next start looks the same.
  keys.push_back({kPaneWidthKey, std::to_string(PaneWidth())});
  settings.WriteKeys(kTrackViewSection, keys);
}

std::optional<int> TrackColumns::PositionAt(int character) const {
  if (character < 0 || character >= FullWidth()) return std::nullopt;
  // The first column that ends after the character, so the space behind a column belongs to it. By
  // default, character 3 is still the track number and 4 is the name.
  return std::ranges::upper_bound(columns_, character, {}, &TrackColumn::End) - columns_.begin();
}

void TrackColumns::Resize(int position, int width) {
  columns_[position].width = std::max(width, kMinWidth);
  ComputeStarts();
}

void TrackColumns::Move(int from, int to) {
  const auto at = [this](int position) { return columns_.begin() + position; };
  // The columns in between close the gap: with A B C D, moving 1 to 3 gives A C D B, and moving 3
  // to 1 gives A D B C. Position 0 must stay out of it, because its start is not computed anew.
  if (from < to) {
    std::rotate(at(from), at(from + 1), at(to + 1));
  } else {
    std::rotate(at(to), at(from), at(from + 1));
  }
  ComputeStarts();
}

int TrackColumns::PaneWidth() const {
  if (pane_width_) return *pane_width_;
  if (!room_) return FullWidth();
  // A room of 90 gives 60, while 150 would give 100 and is cut to the full 88.
  return std::min(FullWidth(), *room_ * kDefaultShare / kDefaultShareOf);
}

void TrackColumns::SetPaneWidth(int width) {
  pane_width_ = std::clamp(width, 0, FullWidth());
}

int TrackColumns::FirstThatShows(int last) const {
  // With the default columns and 30 characters shown, position 4 ends at 31. From position 0 that
  // is too much, from 1 it takes 27, so the answer is 1. A column wider than the pane gives `last`
  // itself.
  int first = 0;
  while (first < last && columns_[last].End() - columns_[first].start > ShownWidth()) ++first;
  return first;
}

void TrackColumns::ComputeStarts() {
  for (int position = 1; position < kCount; ++position) {
    columns_[position].start = columns_[position - 1].End();
  }
  // Narrower columns may need less than the width the user chose, so it is clamped again. An unset
  // width stays unset.
  if (pane_width_) SetPaneWidth(*pane_width_);
}

}  // namespace lumarok
