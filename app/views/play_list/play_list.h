#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lumarok {

// What comes before a song when the previous one ends. Any other delay is in seconds.
inline constexpr int kNoDelay = 0;
inline constexpr int kWaitForKey = -1;
inline constexpr int kMaxDelay = INT16_MAX;

struct PlayListEntry {
  std::filesystem::path song;
  int delay = kNoDelay;
  bool operator==(const PlayListEntry&) const = default;
};

// The songs in their order, and which of them is playing and which comes next. The index after the
// last song is the end line, and as either of those two it means none.
class PlayList {
 public:
  static constexpr int kMaxSongs = 127;

  const std::vector<PlayListEntry>& Entries() const { return entries_; }
  int EndLine() const { return static_cast<int>(entries_.size()); }
  bool IsSong(int index) const { return index >= 0 && index < EndLine(); }
  PlayListEntry& operator[](int index) { return entries_.at(index); }

  // Before `index`. False when the list is full.
  bool Insert(int index, PlayListEntry entry);
  void Delete(int index);
  // To before `target`. Answers the song's new index.
  int Move(int index, int target);

  int playing_index = 0;
  int next_song_index = 0;

 private:
  std::vector<PlayListEntry> entries_;
};

// A set file has a line for each song: its path, its delay, and a number that is not used.
std::vector<PlayListEntry> ParseSet(std::string_view text);
std::string FormatSet(const std::vector<PlayListEntry>& entries);

}  // namespace lumarok
