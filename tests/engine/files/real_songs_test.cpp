// The songs of Debian's openttd-openmsx, judged by midicsv.
#include "tests/support/real_songs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <queue>

#include "tests/support/engine_fixture.h"

namespace test {
namespace {

// Times, channels and keys; the starts also have their velocities.
struct Notes {
  std::multiset<std::tuple<long, int, int, int>> starts;
  std::multiset<std::tuple<long, int, int>> ends;
};

// The notes in midicsv's listing, with their times at `ppq`. A note-off that finds no note sounding
// does not count, and every note lasts at least a tick.
Notes NotesIn(const std::string& listing, int ppq) {
  Notes notes;
  std::map<std::tuple<int, int, int>, std::queue<long>> sounding;
  int division = 0;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) {
    std::sscanf(line.c_str(), "0, 0, Header, %*d, %*d, %d", &division);
    long time = 0;
    char type[4];
    int track = 0, channel = 0, key = 0, velocity = 0;
    if (std::sscanf(line.c_str(), "%d, %ld, Note_%3[onf]_c, %d, %d, %d", &track, &time, type,
                    &channel, &key, &velocity) != 6) {
      continue;
    }
    time = time * ppq / division;
    auto& starts = sounding[{track, channel, key}];
    if (std::string_view(type) == "on" && velocity > 0) {
      notes.starts.emplace(time, channel, key, velocity);
      starts.push(time);
    } else if (!starts.empty()) {
      notes.ends.emplace(std::max(time, starts.front() + 1), channel, key);
      starts.pop();
    }
  }
  return notes;
}

class RealSongs : public EngineTest {
 protected:
  std::string ListingOf(const std::filesystem::path& song) {
    const auto command = fmt::format("midicsv '{}' '{}'", song.string(), (home_ / "csv").string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    return home_.Read("csv");
  }
};

TEST_F(RealSongs, KeepTheirNotesFromMidiToNativeToMidi) {
  const std::filesystem::path native = home_ / "song.wrk";
  const std::filesystem::path midi = home_ / "song.mid";
  int songs = 0;
  for (const std::filesystem::path& song : RealSongFiles()) {
    SCOPED_TRACE(song);
    ++songs;

    const HSEQ imported = SEQLOADMIDIFILE(song.c_str(), 0);
    ASSERT_NE(imported, 0);
    ASSERT_TRUE(SEQSAVEQUORVANEFILE(imported, native.c_str(), nullptr));
    const HSEQ reloaded = SEQLOADQUORVANEFILE(native.c_str(), 0);
    ASSERT_NE(reloaded, 0);
    ASSERT_TRUE(SEQSAVEMIDIFILE(reloaded, midi.c_str(), nullptr));

    const Notes before = NotesIn(ListingOf(song), SEQGETPPQ(imported));
    const Notes after = NotesIn(ListingOf(midi), SEQGETPPQ(imported));
    EXPECT_FALSE(before.starts.empty());
    EXPECT_THAT(after.starts, testing::ContainerEq(before.starts));
    // A note that the song never ends gains an end.
    EXPECT_TRUE(std::ranges::includes(after.ends, before.ends));
    EXPECT_EQ(after.ends.size(), after.starts.size());
    SEQDESTROYSEQ(imported);
    SEQDESTROYSEQ(reloaded);
  }
  EXPECT_GT(songs, 0);
}

}  // namespace
}  // namespace test
