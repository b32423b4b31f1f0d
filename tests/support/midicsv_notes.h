#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <fmt/format.h>
#include <queue>

namespace test {

// A note as midicsv lists it, in the order of the note-ons.
struct ListedNote {
  long time = 0;
  int channel = 0;
  int key = 0;
  int velocity = 0;
  std::optional<long> end;  // None when the file never ends it.
};

// midicsv's listing of a MIDI file, or an empty text when it cannot read it.
inline std::string MidicsvListing(const std::filesystem::path& song,
                                  const std::filesystem::path& scratch) {
  const auto command = fmt::format("midicsv '{}' '{}'", song.string(), scratch.string());
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream file(scratch, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// The notes of a listing, with their times at `ppq`. A note-off that finds no note sounding does
// not count, and every note lasts at least a tick.
inline std::vector<ListedNote> NotesInListing(const std::string& listing, int ppq) {
  std::vector<ListedNote> notes;
  std::map<std::tuple<int, int, int>, std::queue<size_t>> sounding;
  int division = 0;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::sscanf(line.c_str(), "0, 0, Header, %*d, %*d, %d", &division);
    long time = 0;
    char type[4];
    int track = 0, channel = 0, key = 0, velocity = 0;
    if (division <= 0 || std::sscanf(line.c_str(), "%d, %ld, Note_%3[onf]_c, %d, %d, %d", &track,
                                     &time, type, &channel, &key, &velocity) != 6) {
      continue;
    }
    time = time * ppq / division;
    auto& started = sounding[{track, channel, key}];
    if (std::string_view(type) == "on" && velocity > 0) {
      started.push(notes.size());
      notes.push_back({.time = time, .channel = channel, .key = key, .velocity = velocity});
    } else if (!started.empty()) {
      ListedNote& note = notes[started.front()];
      note.end = std::max(time, note.time + 1);
      started.pop();
    }
  }
  return notes;
}

}  // namespace test
