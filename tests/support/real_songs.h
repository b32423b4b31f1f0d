#pragma once

#include <algorithm>
#include <filesystem>
#include <vector>

namespace test {

// The MIDI files of Debian's openttd-openmsx, by name.
inline std::vector<std::filesystem::path> RealSongFiles() {
  std::vector<std::filesystem::path> songs;
  for (const auto& entry :
       std::filesystem::directory_iterator("/usr/share/games/openttd/baseset/openmsx")) {
    if (entry.path().extension() == ".mid") songs.push_back(entry.path());
  }
  std::ranges::sort(songs);
  return songs;
}

}  // namespace test
