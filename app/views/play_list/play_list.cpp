/*
 * Holds the order of a play list's songs and converts a set between its text and its entries.
 * Inserting and deleting shift the two marks along with the rows, and a move is a delete followed
 * by an insert. Reading takes each line apart from its right end, and writing runs the same line
 * parser over a song's path to learn whether it could be misread.
 */
#include "app/views/play_list/play_list.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>

#include <fmt/format.h>

#include "app/shell/text/conversions.h"
#include "platform/text.h"

namespace lumarok {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr int kNumbersPerLine = 2;

bool IsNumber(std::string_view word) {
  if (word.starts_with('-') || word.starts_with('+')) word.remove_prefix(1);
  return !word.empty() && word.find_first_not_of("0123456789") == word.npos;
}

// Takes the last word off a trimmed line, if that is a number and not the whole of it.
std::optional<int64_t> TakeLastNumber(std::string_view& line) {
  const size_t blank = line.find_last_of(kBlanks);
  // A line that is one single word stays a path, even when that word is a number.
  if (blank == line.npos || !IsNumber(line.substr(blank + 1))) return std::nullopt;
  const int64_t number = LeadingNumber(line.substr(blank + 1));
  line = platform::Trimmed(line.substr(0, blank));
  return number;
}

// From the right, since the path may hold blanks.
PlayListEntry ParseLine(std::string_view line) {
  int64_t delay = kNoDelay;
  // The left one of two numbers wins: "a.mid 5 0" first gives 0, then 5. With "a.mid 5" the second
  // pass finds none and keeps 5.
  for (int i = 0; i < kNumbersPerLine; ++i) delay = TakeLastNumber(line).value_or(delay);
  return {line, static_cast<int>(std::clamp<int64_t>(delay, kWaitForKey, kMaxDelay))};
}

}  // namespace

bool PlayList::Insert(int index, PlayListEntry entry) {
  if (EndLine() == kMaxSongs) return false;
  entries_.insert(entries_.begin() + index, std::move(entry));
  if (playing_index >= index) ++playing_index;
  // A mark on the end line moves too, so it still means none.
  if (next_song_index >= index) ++next_song_index;
  return true;
}

void PlayList::Delete(int index) {
  entries_.erase(entries_.begin() + index);
  if (playing_index >= index) --playing_index;
  // When the next song itself goes, the mark stays, and the song after it moves up into its place.
  if (next_song_index > index) --next_song_index;
}

int PlayList::Move(int index, int target) {
  PlayListEntry entry = entries_.at(index);
  Delete(index);
  // The rows behind the song have moved up by one: from 2 to before 5 becomes 4.
  if (index < target) --target;
  Insert(target, std::move(entry));
  return target;
}

std::vector<PlayListEntry> ParseSet(std::string_view text) {
  std::vector<PlayListEntry> entries;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view trimmed = platform::Trimmed(line);
    if (!trimmed.empty()) entries.push_back(ParseLine(trimmed));
  }
  return entries;
}

std::string FormatSet(const std::vector<PlayListEntry>& entries) {
  std::string text;
  for (const auto& [song, delay] : entries) {
    // With both numbers there, the end of a name like "Take 5" cannot be taken for one.
    const bool ends_in_number = ParseLine(song.native()).song != song;
    // "Take 5" with delay 3 gives "Take 5 3 0". Without the 0 it would come back as "Take" with
    // delay 5.
    text += fmt::format("{} {}{}\n", song.native(), delay, ends_in_number ? " 0" : "");
  }
  return text;
}

}  // namespace lumarok
